import QtQuick
import Quillbay.Toolkit

// The row of station buttons along the top edge of the news screen.
FocusScope {
    id: strip
    property var stations: []
    property var current: ({})
    signal pick(var station)

    implicitHeight: row.implicitHeight + 28

    // A new station list rebuilds the buttons and the focused one goes with them: focus returns
    // to the button of the same station (by path), or to the first.
    property string _focusedPath: ""
    onStationsChanged: Qt.callLater(_keepFocus)
    function _keepFocus() {
        if (!strip.activeFocus)
            return
        let first = null
        for (let i = 0; i < buttons.count; ++i) {
            const b = buttons.itemAt(i)
            if (!b)
                continue
            if (b.activeFocus)
                return
            if (!first)
                first = b
            if (b.modelData.path === _focusedPath)
                return b.forceActiveFocus()
        }
        if (first)
            first.forceActiveFocus()
    }

    Rectangle {
        anchors.fill: parent
        // Never quite opaque: the standby card is copied over opaque items under it.
        color: Qt.alpha(Station.ink, Station.highContrast ? 0.985 : 0.9)
    }

    Row {
        id: row
        x: 50
        anchors.verticalCenter: parent.verticalCenter
        spacing: 18

        StationLabel {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("channels")
            size: Units.fontLabel
            color: Station.legible(Qt.alpha(Station.paper, 0.6))
        }

        Repeater {
            id: buttons
            model: strip.stations
            delegate: Focusable {
                id: button
                required property var modelData
                required property int index
                readonly property bool isCurrent: modelData.number === strip.current.number

                anchors.verticalCenter: parent.verticalCenter
                width: label.implicitWidth + 40
                height: label.implicitHeight + 20
                scale: isFocused ? 1.06 : 1.0
                Behavior on scale { enabled: !Station.reducedMotion; NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                accessibleName: modelData.number + " " + modelData.label
                onActivated: strip.pick(button.modelData)
                onActiveFocusChanged: if (activeFocus) strip._focusedPath = modelData.path

                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: button.isFocused && !Station.highContrast ? Qt.alpha(Station.paper, 0.22) : Qt.alpha(Station.paper, 0.08)
                    border.color: button.isFocused ? Qt.alpha(Station.paper, 0.8) : "transparent"
                    border.width: 2
                }

                Row {
                    id: label
                    anchors.centerIn: parent
                    spacing: 10
                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: button.modelData.number
                        font.family: Station.systemFont
                        font.pixelSize: Units.fontBody
                        font.weight: Font.Black
                        color: Station.legible(button.isCurrent ? Station.signalRed : Station.paper)
                    }
                    PlainText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: button.modelData.label
                        maximumLineCount: 1
                        font.family: Station.systemFont
                        font.pixelSize: Units.fontCaption
                        color: Station.legible(Qt.alpha(Station.paper, 0.85))
                    }
                }
            }
        }
    }
}
