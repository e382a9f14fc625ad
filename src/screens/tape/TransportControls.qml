import QtQuick
import QtQuick.Controls.Basic as Basic
import Quillbay.Toolkit
import Quillbay.Player
import Quillbay.Tape
import QtQuick.Shapes

// The scrubbing bar over the picture: play state (a busy sign until the first picture), the
// speed when it isn't 1×, elapsed and remaining time, and while the scrubber's target has not
// landed, a marker with the time being jumped to. reveal() shows it; it hides after a few
// seconds without a key.
Item {
    id: controls
    property VideoPlayer player
    property Scrubber scrubber
    property bool shown: false
    property string speedText: ""   // "1.5×" and the like; empty at the normal speed
    readonly property int hideAfter: 5000
    readonly property bool hasPicture: player !== null && player.pictureShown

    function reveal() {
        shown = true
        hideTimer.restart()
    }

    function clock(seconds) {
        const s = Math.max(0, Math.floor(seconds))
        const h = Math.floor(s / 3600), m = Math.floor(s / 60) % 60, r = s % 60
        const two = (n) => (n < 10 ? "0" : "") + n
        return h > 0 ? h + ":" + two(m) + ":" + two(r) : m + ":" + two(r)
    }

    readonly property real position: player ? player.position : 0
    readonly property real duration: player ? player.duration : 0
    readonly property real fraction: share(position)
    readonly property bool jumping: scrubber !== null && scrubber.pending && duration > 0
    function share(seconds) {
        return duration > 0 ? Math.min(1, Math.max(0, seconds / duration)) : 0
    }

    opacity: shown ? 1 : 0
    visible: opacity > 0
    Accessible.role: Accessible.ToolBar
    Accessible.name: qsTr("Playback")
    Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }

    Timer {
        id: hideTimer
        interval: controls.hideAfter
        onTriggered: controls.shown = false
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 300
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.85) }
        }
    }

    Item {
        id: bar
        x: 120
        width: parent.width - 240
        y: parent.height - 150
        height: 10
        Accessible.role: Accessible.ProgressBar
        Accessible.name: qsTr("Position")
        Accessible.description: qsTr("%1 of %2").arg(controls.clock(controls.position)).arg(controls.clock(controls.duration))

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Station.alpha(Station.paper, 0.28)
        }
        Rectangle {
            width: parent.width * controls.fraction
            height: parent.height
            radius: height / 2
            color: Station.paper
        }
        Rectangle {
            x: parent.width * controls.fraction - width / 2
            anchors.verticalCenter: parent.verticalCenter
            width: 26; height: 26; radius: 13
            color: Station.gold
        }
        // The target: a gold pin from the bar up to its time, which stands above the play
        // glyph and the info hint so it never covers them.
        Rectangle {
            id: targetMark
            objectName: "seekTarget"
            visible: controls.jumping
            x: Math.round(parent.width * controls.share(controls.scrubber ? controls.scrubber.target : 0) - width / 2)
            y: -90
            width: 8; height: 90 + 24 + parent.height / 2
            radius: 3
            color: Station.gold
            border.color: Station.ink
            border.width: 2
        }
        Rectangle {
            visible: controls.jumping
            anchors { bottom: targetMark.top }
            x: Math.max(-bar.x + 24, Math.min(bar.width + 120 - 24 - width,
                                              targetMark.x + targetMark.width / 2 - width / 2))
            width: targetTime.implicitWidth + 32
            height: targetTime.implicitHeight + 12
            radius: 8
            color: Station.gold
            PlainText {
                id: targetTime
                objectName: "seekTargetTime"
                anchors.centerIn: parent
                text: controls.clock(controls.scrubber ? controls.scrubber.target : 0)
                Accessible.name: qsTr("Jumping to %1").arg(text)
                font.family: Station.monoFont
                font.pixelSize: Units.fontLead
                font.weight: Font.Bold
                color: Station.ink
            }
        }
    }

    Item {
        id: stateGlyph
        x: bar.x
        y: bar.y - 64
        width: 36; height: 36
        Accessible.role: Accessible.Indicator
        Accessible.name: !controls.hasPicture ? qsTr("Loading")
                       : controls.player.paused ? qsTr("Paused") : qsTr("Playing")
        // Nothing has played yet: neither playing nor paused.
        Basic.BusyIndicator {
            Accessible.ignored: true   // the glyph's own name says it
            anchors.centerIn: parent
            width: 44; height: 44
            visible: !controls.hasPicture
            running: visible && controls.shown
            palette.dark: Station.paper
        }
        Row {
            visible: controls.hasPicture && !controls.player.paused
            spacing: 10
            anchors.centerIn: parent
            Rectangle { width: 10; height: 34; radius: 2; color: Station.paper }
            Rectangle { width: 10; height: 34; radius: 2; color: Station.paper }
        }
        Shape {
            visible: controls.hasPicture && controls.player.paused
            anchors.fill: parent
            // Left open: the fill closes it. On Qt 6.4 an explicit closing line with the
            // odd-even rule filled nothing.
            ShapePath {
                fillColor: Station.paper
                fillRule: ShapePath.WindingFill
                strokeColor: "transparent"
                startX: 4; startY: 0
                PathLine { x: 34; y: 18 }
                PathLine { x: 4; y: 36 }
            }
        }
    }

    PlainText {
        objectName: "speed"
        anchors { left: stateGlyph.right; leftMargin: 24; verticalCenter: stateGlyph.verticalCenter }
        visible: text !== ""
        text: controls.speedText
        Accessible.name: qsTr("Speed %1").arg(text)
        font.family: Station.monoFont
        font.pixelSize: Units.fontLead
        font.weight: Font.Bold
        color: Station.legible(Station.gold)
    }

    PlainText {
        objectName: "elapsed"
        Accessible.name: qsTr("Elapsed %1").arg(text)
        anchors { left: bar.left; top: bar.bottom; topMargin: 22 }
        text: controls.clock(controls.position)
        font.family: Station.monoFont
        font.pixelSize: Units.fontLead
        color: Station.legible(Station.paper)
    }

    PlainText {
        objectName: "remaining"
        visible: controls.duration > 0   // not "0:00" before the tape has said how long it runs
        Accessible.name: qsTr("Remaining %1").arg(controls.clock(Math.max(0, controls.duration - controls.position)))
        anchors { right: bar.right; top: bar.bottom; topMargin: 22 }
        text: TapeFormat.remainingText(controls.position, controls.duration)
        font.family: Station.monoFont
        font.pixelSize: Units.fontLead
        color: Station.legible(Station.paper)
    }

    PlainText {
        anchors { right: bar.right; verticalCenter: stateGlyph.verticalCenter }
        text: qsTr("\u2193 INFO")
        Accessible.name: qsTr("Down for the tape's information")
        font.family: Station.monoFont
        font.pixelSize: Units.fontLabel
        font.weight: Font.DemiBold
        font.letterSpacing: 20 * 0.18
        color: Station.legible(Station.alpha(Station.paper, 0.7))
    }
}
