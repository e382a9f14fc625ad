import QtQuick
import Quillbay.Toolkit
import Quillbay.Setup
// Diagnostics: the box's facts (version, hub, last answer and last error, addresses, decoder,
// CEC, gamepads, uptime, memory) and the event log, the last 50 warnings newest first, read
// again every second. Up and down scroll the log.
Focusable {
    id: root
    accessibleName: qsTr("Diagnostics")
    property var facts: BoxFacts.facts()

    Timer {
        interval: 1000
        repeat: true
        running: root.visible
        onTriggered: root.facts = BoxFacts.facts()
    }

    Keys.onPressed: (event) => {
        const c = Remote.command(event)
        if (c === "up" || c === "down") {
            const step = c === "down" ? 160 : -160
            log.contentY = Math.max(0, Math.min(log.contentHeight - log.height, log.contentY + step))
            event.accepted = true
        } else if (c === "left" || c === "right") {
            event.accepted = true
        }
    }

    readonly property var rows: [
        [qsTr("Version"), facts.version],
        [qsTr("Hub"), facts.hub + (facts.caFile ? "  \u00b7  CA " + facts.caFile : "")],
        [qsTr("Last answer"), facts.lastAnswer],
        [qsTr("Last error"), facts.lastError + (facts.errorText ? "  \u00b7  " + facts.errorText : "")],
        [qsTr("Addresses"), facts.addresses || qsTr("none")],
        [qsTr("Video decoder"), facts.decoder],
        [qsTr("HDMI-CEC"), facts.cec],
        [qsTr("Gamepads"), facts.gamepads],
        [qsTr("Running"), facts.uptime],
        [qsTr("Memory"), facts.memory]
    ]

    Column {
        id: table
        width: parent.width
        spacing: 8
        Repeater {
            model: root.rows
            Row {
                id: line
                required property var modelData
                spacing: 24
                PlainText {
                    width: 260
                    text: line.modelData[0]
                    font.pixelSize: Units.fontCaption
                    font.weight: Font.DemiBold
                    color: Station.legible(Station.gold)
                }
                PlainText {
                    // Qt 6.4's qmllint reads an id from outside a component as unqualified
                    width: table.width - 284 // qmllint disable unqualified
                    text: String(line.modelData[1] === undefined ? "" : line.modelData[1])
                    elide: Text.ElideRight
                    font.family: Station.monoFont
                    font.pixelSize: Units.fontSmall
                    color: Station.legible(Station.cream)
                }
            }
        }
    }

    StationLabel {
        id: logLabel
        anchors.top: table.bottom
        anchors.topMargin: 28
        text: qsTr("event log \u00b7 newest first")
        size: Units.fontLabel
        color: Station.legible(root.isFocused ? Station.cream : Station.gold)
    }
    Flickable {
        id: log
        anchors.top: logLabel.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        interactive: false
        contentHeight: logColumn.height
        Column {
            id: logColumn
            width: log.width
            spacing: 4
            PlainText {
                visible: (root.facts.warnings || []).length === 0
                text: qsTr("No warnings since this program started.")
                font.pixelSize: Units.fontSmall
                color: Station.legible(Station.alpha(Station.cream, 0.6))
            }
            Repeater {
                model: root.facts.warnings || []
                PlainText {
                    required property var modelData
                    // Qt 6.4's qmllint reads an id from outside a component as unqualified
                    width: logColumn.width // qmllint disable unqualified
                    text: modelData.when + "  " + modelData.text
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Station.monoFont
                    font.pixelSize: Units.fontLabel
                    color: Station.legible(Station.alpha(Station.cream, 0.8))
                }
            }
        }
    }
}
