import QtQuick
import Quillbay.Toolkit
import Quillbay.Setup
// The overscan calibration: a rectangle drawn on the very edge of what the television shows.
// Right or up moves its corners out, left or down in, half a percent a step, until they meet
// the TV's edge; each step is the overscan setting at once (saved), which moves the whole
// screen with it. Select or back finishes.
FocusScope {
    id: root
    signal finished()
    // A map from C++ (QVariantMap), whose keys Qt 6.4's qmllint can't know
    readonly property real percent: Number(BoxSettings.values.overscan) || 0 // qmllint disable type
    property string error: ""

    function nudge(by) {
        const next = Math.max(0, Math.min(10, Math.round((percent + by) * 2) / 2))
        if (next !== percent)
            error = BoxSettings.set("overscan", String(next))
    }

    Keys.onPressed: (event) => {
        const c = Remote.command(event)
        if (c === "right" || c === "up")
            nudge(-0.5)
        else if (c === "left" || c === "down")
            nudge(0.5)
        else if (c === "select" || c === "back")
            root.finished()
        else
            return
        event.accepted = true
    }

    Rectangle { anchors.fill: parent; color: Station.navy }
    // The frame and its corners, on the canvas's edge.
    Rectangle {
        objectName: "calibrationFrame"
        anchors.fill: parent
        color: "transparent"
        border.color: Station.gold
        border.width: 6
    }
    Repeater {
        model: 4
        Item {
            required property int index
            // Qt 6.4's qmllint reads an id from outside a component as unqualified
            // qmllint disable unqualified
            x: index % 2 === 0 ? 0 : root.width - width
            y: index < 2 ? 0 : root.height - height
            // qmllint enable unqualified
            width: 90
            height: 90
            readonly property bool atLeft: index % 2 === 0
            readonly property bool atTop: index < 2
            Rectangle { y: parent.atTop ? 0 : parent.height - height; width: 90; height: 14; color: Station.signalRed }
            Rectangle { x: parent.atLeft ? 0 : parent.width - width; width: 14; height: 90; color: Station.signalRed }
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: 20
        StationLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("screen edge")
            size: Units.fontLabel
            color: Station.legible(Station.gold)
        }
        PlainText {
            objectName: "overscanValue"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("%1 % kept clear on each edge").arg(root.percent.toLocaleString(Qt.locale(), "f", 1))
            font.family: Station.monoFont
            font.pixelSize: Units.fontTitle
            font.weight: Font.Bold
            color: Station.legible(Station.cream)
        }
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width - 300)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Move the red corners until they sit in the corners of the TV's picture: \u25b8 or \u25b4 out, \u25c2 or \u25be in. Select when they do.")
            font.pixelSize: Units.fontCaption
            color: Station.legible(Station.alpha(Station.cream, 0.7))
        }
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.error !== ""
            text: root.error
            font.pixelSize: Units.fontCaption
            color: Station.legible(Station.signalRed)
        }
    }
}
