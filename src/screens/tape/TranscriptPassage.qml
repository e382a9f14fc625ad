import QtQuick
import Quillbay

// One paragraph of the transcript reader. It lights up while it has the focus.
FocusScope {
    id: passage

    property string text
    readonly property bool focused: activeFocus

    implicitHeight: body.implicitHeight + 32


    Rectangle {
        anchors.fill: parent
        radius: 10
        color: passage.focused ? Station.alpha(Station.gold, 0.35) : Station.alpha(Station.gold, 0)
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }

    Text {
        id: body
        x: 24
        y: 16
        width: passage.width - 48
        text: passage.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Station.systemFont
        font.pixelSize: 30
        lineHeightMode: Text.FixedHeight
        lineHeight: metrics.height + 10
        color: passage.focused ? Station.navy : Station.alpha(Station.navy, 0.72)
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
        FontMetrics { id: metrics; font: body.font }
    }

    Rectangle {
        width: 6
        height: passage.height
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        radius: 2
        color: passage.focused ? Station.teal : Station.alpha(Station.teal, 0)
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }
}
