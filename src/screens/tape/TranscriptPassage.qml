import QtQuick
import Quillbay.Toolkit
// One paragraph of the transcript reader. It lights up while it has the focus.
// The light-up animates opacities only, which redraws without rebuilding the text.
// To assistive technology it is a focusable paragraph holding its text.
FocusScope {
    id: passage

    property string text
    readonly property bool focused: activeFocus
    Accessible.role: Accessible.Paragraph
    Accessible.name: text
    Accessible.focusable: true
    Accessible.focused: activeFocus
    // One line of text: what a scroll through a passage taller than the view moves by.
    readonly property real lineStep: body.lineHeight

    implicitHeight: body.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Station.gold
        opacity: passage.focused ? 0.35 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }

    PlainText {
        id: body
        Accessible.ignored: true
        x: 24
        y: 16
        width: passage.width - 48
        text: passage.text
        wrapMode: Text.Wrap
        font.family: Station.systemFont
        font.pixelSize: Units.fontLead
        lineHeightMode: Text.FixedHeight
        lineHeight: metrics.height + 10
        color: Station.legible(Station.navy)
        opacity: passage.focused ? 1 : 0.72
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
        FontMetrics { id: metrics; font: body.font }
    }

    Rectangle {
        width: 6
        height: passage.height
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        radius: 2
        color: Station.teal
        opacity: passage.focused ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }
}
