import QtQuick
import Quillbay.Toolkit
// A label chip of the tape page: spaced monospaced capitals on a rounded fill.
Rectangle {
    id: chip
    property alias text: label.text
    property color ink: Station.cream
    property color fill: Station.navyLight

    color: fill
    radius: 6
    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 16

    PlainText {
        id: label
        x: 16
        y: 8
        font.family: Station.monoFont
        font.pixelSize: Units.fontLabel
        font.weight: Font.DemiBold
        font.letterSpacing: 2
        color: Station.legible(chip.ink)
    }
}
