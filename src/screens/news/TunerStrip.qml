import QtQuick

// The row of station buttons along the top edge of the news screen.
Rectangle {
    id: strip
    property var stations: []
    property var current: ({})
    signal pick(var station)

    implicitHeight: row.implicitHeight + 28
    color: Qt.alpha(Station.ink, 0.9)

    Row {
        id: row
        x: 50
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18

        StationLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: "channels"
            size: 20
            color: Qt.alpha(Station.paper, 0.6)
        }

        Repeater {
            id: buttons
            model: strip.stations
            delegate: Rectangle {
                id: button
                required property var modelData
                required property int index
                readonly property bool isCurrent: modelData.number === strip.current.number

                anchors.verticalCenter: parent.verticalCenter
                focus: index === 0
                activeFocusOnTab: true
                width: label.implicitWidth + 40
                height: label.implicitHeight + 20
                radius: 12
                scale: activeFocus ? 1.06 : 1.0
                color: activeFocus ? Qt.alpha(Station.paper, 0.22) : Qt.alpha(Station.paper, 0.08)
                border.color: activeFocus ? Qt.alpha(Station.paper, 0.8) : "transparent"
                border.width: 2
                Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

                Accessible.role: Accessible.Button
                Accessible.name: modelData.number + " " + modelData.label
                Accessible.onPressAction: strip.pick(modelData)

                KeyNavigation.left: index > 0 ? buttons.itemAt(index - 1) : null
                KeyNavigation.right: index + 1 < buttons.count ? buttons.itemAt(index + 1) : null
                Keys.onPressed: (event) => {
                    const cmd = Remote.command(event)
                    if (cmd === "select") {
                        event.accepted = true
                        strip.pick(button.modelData)
                    } else if (cmd === "left" && index > 0) {
                        event.accepted = true
                        buttons.itemAt(index - 1).forceActiveFocus()
                    } else if (cmd === "right" && index + 1 < buttons.count) {
                        event.accepted = true
                        buttons.itemAt(index + 1).forceActiveFocus()
                    }
                }

                Row {
                    id: label
                    anchors.centerIn: parent
                    spacing: 10
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: button.modelData.number
                        textFormat: Text.PlainText
                        font.family: Station.sansFamily
                        font.pixelSize: 26
                        font.weight: Font.Black
                        color: button.isCurrent ? Station.signalRed : Station.paper
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: button.modelData.label
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font.family: Station.sansFamily
                        font.pixelSize: 24
                        color: Qt.alpha(Station.paper, 0.85)
                    }
                }
            }
        }
    }
}
