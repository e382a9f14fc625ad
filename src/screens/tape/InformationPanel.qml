import QtQuick
import Quillbay.Toolkit
// The information panel: the tape's descriptive items (title, subtitle, description,
// publisher: those that are not empty), dropped from the top of the picture.
Item {
    id: panel
    property var metadata: []
    property bool open: false

    function valueOf(key) {
        for (const item of metadata)
            if (item.key === key)
                return item.value
        return ""
    }

    anchors.horizontalCenter: parent.horizontalCenter
    width: 1400
    height: card.height
    y: open ? 70 : -height - 40
    visible: y > -height - 40
    Behavior on y { enabled: !Station.reducedMotion; NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

    Rectangle {
        id: card
        width: parent.width
        height: column.height + 96
        radius: 28
        color: Station.alpha(Station.navy, 0.92)
        border.color: Station.alpha(Station.paper, 0.18)
        border.width: 2

        Column {
            id: column
            x: 56; y: 48
            width: parent.width - 112
            spacing: 14

            PlainText {
                objectName: "infoTitle"
                visible: text !== ""
                width: parent.width
                text: panel.valueOf("title")
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Station.systemFont
                font.pixelSize: Units.fontTitle
                font.weight: Font.Bold
                color: Station.legible(Station.cream)
            }
            PlainText {
                visible: text !== ""
                width: parent.width
                text: panel.valueOf("subtitle")
                elide: Text.ElideRight
                font.family: Station.systemFont
                font.pixelSize: Units.fontBody
                font.weight: Font.DemiBold
                color: Station.legible(Station.gold)
            }
            PlainText {
                visible: text !== ""
                width: parent.width
                topPadding: 6
                text: panel.valueOf("description")
                wrapMode: Text.Wrap
                maximumLineCount: 6
                elide: Text.ElideRight
                lineHeight: 1.15
                font.family: Station.systemFont
                font.pixelSize: Units.fontBody
                color: Station.legible(Station.alpha(Station.paper, 0.85))
            }
            PlainText {
                visible: text !== ""
                topPadding: 10
                text: panel.valueOf("publisher").toUpperCase()
                font.family: Station.monoFont
                font.pixelSize: Units.fontLabel
                font.weight: Font.DemiBold
                font.letterSpacing: 20 * 0.18
                color: Station.legible(Station.alpha(Station.paper, 0.6))
            }
        }
    }
}
