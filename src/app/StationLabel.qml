import QtQuick

// StationLabel { text; size; color }: small spaced-out capitals for captions and call signs.
// The colour is used as given: callers pass it through Station.legible like any text colour.
// Upper-cases text, semibold JetBrains Mono at `size` pixels, tracking size * 0.18. Sizes itself
// to its text; give it a width to elide. Plain text only.
Item {
    id: root
    property string text
    property real size: Units.fontLabel
    property color color: Station.legible(Station.cream)
    property alias horizontalAlignment: label.horizontalAlignment
    property alias elide: label.elide
    readonly property alias label: label

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    PlainText {
        id: label
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        text: root.text.toUpperCase()
        color: root.color
        font.family: Station.monoFont
        font.pixelSize: root.size
        font.weight: Font.DemiBold
        font.letterSpacing: root.size * 0.18
    }
}
