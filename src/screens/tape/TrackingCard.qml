import QtQuick
import Quillbay.Toolkit
// The tracking card: what the viewer sees when a tape won't play. The message's first line is
// said in the viewer's words; a second line, the technical detail, stands smaller beneath. No
// background of its own, so a failed player stays visible underneath.
FocusScope {
    id: card
    property string message
    readonly property string headline: message.split("\n")[0]
    readonly property string detail: message.split("\n").slice(1).join(" ")
    signal closeRequested()

    anchors.fill: parent

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 26

        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("TRACKING")
            font.family: Station.systemFont
            font.pixelSize: Units.fontDisplay
            font.weight: Font.Black
            font.letterSpacing: 10
            color: Station.legible(Station.paper)
        }

        PlainText {
            objectName: "trackingMessage"
            x: 200
            width: parent.width - 400
            text: card.headline
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.family: Station.systemFont
            font.pixelSize: Units.fontBodyLarge
            font.weight: Font.Normal
            color: Station.legible(Station.paper)
            opacity: 0.75
        }
        PlainText {
            objectName: "trackingDetail"
            x: 200
            width: parent.width - 400
            visible: text !== ""
            text: card.detail
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.family: Station.monoFont
            font.pixelSize: Units.fontLabel
            color: Station.legible(Station.alpha(Station.paper, 0.55))
        }

        Item {
            // The button grows when focused; keep the column steady.
            width: parent.width
            height: button.height
            Rectangle {
                id: button
                objectName: "backToShelves"
                anchors.centerIn: parent
                focus: true
                width: label.implicitWidth + 80
                height: label.implicitHeight + 40
                radius: 14
                scale: activeFocus ? 1.08 : 1
                color: activeFocus ? Station.paper : Station.alpha(Station.paper, 0.16)
                Behavior on scale { enabled: !Station.reducedMotion; NumberAnimation { duration: 150 } }

                PlainText {
                    id: label
                    anchors.centerIn: parent
                    text: qsTr("Back to the shelves")
                    font.family: Station.systemFont
                    font.pixelSize: Units.fontBody
                    font.weight: Font.Normal
                    color: Station.legible(button.activeFocus ? Station.ink : Station.paper)
                }

                Keys.onPressed: (event) => {
                    if (Remote.command(event) === "select") {
                        event.accepted = true
                        card.closeRequested()
                    }
                }
            }
        }
    }
}
