import QtQuick
import Quillbay.Toolkit
import Quillbay.State
// The information panel: the tape's descriptive items (title, subtitle, description,
// publisher: those that are not empty), dropped from the top of the picture, and a row of
// controls for `player`: captions on and off (the choice is the Store's, so it holds for every
// tape) and the playback speed. While open, handle(command) takes left, right and select.
Item {
    id: panel
    property var metadata: []
    property bool open: false
    property var player: null

    readonly property var speeds: [1, 1.25, 1.5, 2]
    // The speed the player was made with (tests run faster than real time); choices scale it.
    property real baseSpeed: 1
    property real rate: 1
    property int current: 0   // the focused control: 0 captions, then one per speed

    readonly property bool noCaptions: player !== null && player.tracksKnown && !player.hasCaptions
    readonly property string captionsText: noCaptions ? qsTr("No captions for this tape")
                                                      : ViewerChoices.captions ? qsTr("Captions on") : qsTr("Captions off")

    function speedText(s) { return (s === 1 ? "1" : String(s)) + "\u00D7" }

    function setRate(r) {
        rate = r
        if (player)
            player.speed = baseSpeed * r
    }

    // Left and right move between the controls, select presses one; false for anything else.
    function handle(command) {
        const count = 1 + speeds.length
        if (command === "left")
            current = Math.max(0, current - 1)
        else if (command === "right")
            current = Math.min(count - 1, current + 1)
        else if (command === "select")
            press(current)
        else
            return false
        return true
    }
    function press(index) {
        if (index === 0) {
            if (!noCaptions)
                ViewerChoices.captions = !ViewerChoices.captions
        } else {
            setRate(speeds[index - 1])
        }
    }
    // Shows the panel with its captions control in focus (the remote's subtitle key on a tape
    // without captions: the control says so).
    function showCaptions() {
        current = 0
        open = true
    }

    onPlayerChanged: if (player) baseSpeed = player.speed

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

            Row {
                objectName: "playerControls"
                topPadding: 18
                spacing: 16

                PanelControl {
                    objectName: "captionsControl"
                    text: "CC  " + panel.captionsText
                    focused: panel.current === 0
                }
                Item { width: 24; height: 1 }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("SPEED")
                    font.family: Station.monoFont
                    font.pixelSize: Units.fontLabel
                    font.weight: Font.DemiBold
                    font.letterSpacing: 20 * 0.18
                    color: Station.legible(Station.alpha(Station.paper, 0.6))
                }
                Repeater {
                    model: panel.speeds
                    PanelControl {
                        required property var modelData
                        required property int index
                        // Qt 6.4's qmllint reads an id from outside a component as unqualified
                        // qmllint disable unqualified
                        text: panel.speedText(modelData)
                        chosen: panel.rate === modelData
                        focused: panel.current === index + 1
                        // qmllint enable unqualified
                    }
                }
            }
        }
    }

    component PanelControl: Rectangle {
        property alias text: label.text
        property bool chosen: false
        property bool focused: false
        implicitWidth: label.implicitWidth + 44
        implicitHeight: label.implicitHeight + 22
        radius: 10
        color: chosen ? Station.gold : Station.alpha(Station.paper, 0.08)
        border.width: 2
        border.color: Station.alpha(Station.paper, 0.25)
        // The focus halo stands clear of the control, as on the tape page's buttons.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -8
            radius: parent.radius + 8
            color: "transparent"
            border.width: 3
            border.color: Station.cream
            visible: parent.focused
        }
        PlainText {
            id: label
            anchors.centerIn: parent
            font.family: Station.systemFont
            font.pixelSize: Units.fontBody
            font.weight: Font.DemiBold
            color: parent.chosen ? Station.navy : Station.cream
        }
    }
}
