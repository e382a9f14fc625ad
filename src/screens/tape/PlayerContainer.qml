import QtQuick
import Quillbay.Toolkit
import Quillbay.Player
import Quillbay.State
// PlayerContainer: the picture, the transport controls and the information panel of one
// playback. url and startAt are taken once, when it is made: a running player is never
// reconfigured. Reports through progress(seconds), finished(), failure(message) and, once the
// tape plays, durationKnown(seconds).
FocusScope {
    id: container
    property url url
    property real startAt: 0
    property var metadata: []
    signal progress(real seconds)
    signal finished()
    signal failure(string message)
    signal durationKnown(real seconds)

    property bool closed: false
    readonly property alias player: player

    // Observers go first, then the picture stops.
    function close() {
        if (closed)
            return
        closed = true
        coordinator.detach()
        player.paused = true
        player.stop()
    }

    VideoPlayer {
        id: player
        anchors.fill: parent
        caFile: HubInfo.caFile
        captions: ViewerChoices.captions
        // Above the transport bar while it shows, so neither hides the other.
        captionsPosition: controls.shown ? 80 : 100
        onStarted: if (duration > 0) container.durationKnown(duration)
        onDurationChanged: if (playing && duration > 0) container.durationKnown(duration)
    }

    // The TV went to standby or another source (HDMI-CEC): the tape waits, paused, where it was.
    Connections {
        target: TvPower
        function onAwayChanged() { if (TvPower.away) player.paused = true }
    }

    Coordinator {
        id: coordinator
        onProgress: (seconds) => container.progress(seconds)
        onFinished: container.finished()
        onFailure: (message) => container.failure(message)
    }

    ScreenSaverInhibitor {
        active: player.playing && !container.closed
    }

    Scrubber {
        id: scrubber
        player: player
    }

    TransportControls {
        id: controls
        anchors.fill: parent
        player: player
        scrubber: scrubber
        speedText: info.rate !== 1 ? info.speedText(info.rate) : ""
    }

    // What C did, for a moment.
    Rectangle {
        id: captionsNote
        objectName: "captionsNote"
        function show() { visible = true; noteTimer.restart() }
        visible: false
        anchors { left: parent.left; top: parent.top; leftMargin: 96; topMargin: 64 }
        width: noteRow.implicitWidth + 40
        height: noteRow.implicitHeight + 24
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.6)
        Accessible.role: Accessible.StaticText
        Accessible.name: noteRow.text
        PlainText {
            id: noteRow
            anchors.centerIn: parent
            text: "CC  " + (ViewerChoices.captions ? qsTr("Captions on") : qsTr("Captions off"))
            font.family: Station.systemFont
            font.pixelSize: Units.fontBody
            font.weight: Font.DemiBold
            color: Station.legible(Station.paper)
        }
        Timer { id: noteTimer; interval: 2000; onTriggered: captionsNote.visible = false }
    }

    // Paused, with the bar gone: a mark in the corner, as a television set shows one.
    Rectangle {
        objectName: "pausedMark"
        anchors { right: parent.right; top: parent.top; rightMargin: 96; topMargin: 64 }
        visible: player.pictureShown && player.paused && !player.ended && !controls.shown && !info.open
                 && !container.closed
        width: pausedRow.implicitWidth + 40
        height: pausedRow.implicitHeight + 24
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.6)
        Accessible.role: Accessible.Indicator
        Accessible.name: qsTr("Paused")
        Row {
            id: pausedRow
            anchors.centerIn: parent
            spacing: 16
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle { width: 9; height: 30; radius: 2; color: Station.paper }
                Rectangle { width: 9; height: 30; radius: 2; color: Station.paper }
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("PAUSED")
                font.family: Station.monoFont
                font.pixelSize: Units.fontLabel
                font.weight: Font.DemiBold
                font.letterSpacing: 20 * 0.18
                color: Station.legible(Station.paper)
            }
        }
    }

    InformationPanel {
        id: info
        metadata: container.metadata
        player: player
    }

    // Held fast forward / rewind repeats its skip at most this often, whatever the key repeat.
    readonly property int heldSkipMs: 200
    property real _lastSkip: 0
    function skipHeld(event, seconds) {
        const now = Date.now()
        if (event.isAutoRepeat && now - _lastSkip < heldSkipMs)
            return
        _lastSkip = now
        player.skip(seconds)
    }

    // Keys of their own; back (past the panel), stop, home and the rest go on to the screens.
    focus: true
    Keys.onPressed: (event) => {
        const c = Remote.command(event)
        if (c === "back" && info.open) {
            info.open = false
            event.accepted = true
            return
        }
        // The open panel's controls take the arrows across and select.
        if (info.open && info.handle(c)) {
            event.accepted = true
            return
        }
        if (c === "subtitles") {
            event.accepted = true
            if (event.isAutoRepeat)
                return
            if (info.noCaptions) {
                info.showCaptions()
            } else {
                ViewerChoices.captions = !ViewerChoices.captions
                captionsNote.show()
            }
            return
        }
        switch (c) {
        case "select":
        case "playPause":
            if (player.ended) {
                player.seek(0)
                player.paused = false
            } else {
                player.paused = !player.paused
            }
            break
        case "left": scrubber.press(-1, event.isAutoRepeat); break
        case "right": scrubber.press(1, event.isAutoRepeat); break
        case "digit":   // 1-9: that tenth of the tape; 0: its start
            if (event.isAutoRepeat || !(player.duration > 0))
                break
            scrubber.jumpTo(player.duration * Remote.digit(event) / 10)
            break
        case "fastForward": skipHeld(event, 30); break
        case "rewind": skipHeld(event, -30); break
        case "down": info.open = true; break
        case "up": info.open = false; break
        case "info": if (!event.isAutoRepeat) info.open = !info.open; break
        default: return
        }
        event.accepted = true
        controls.reveal()
    }

    Keys.onReleased: (event) => {
        const c = Remote.command(event)
        if (c === "left" || c === "right")
            scrubber.release(event.isAutoRepeat)
    }

    Component.onCompleted: coordinator.attach(player, url, startAt)
    Component.onDestruction: close()
}
