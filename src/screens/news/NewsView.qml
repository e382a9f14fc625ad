import QtQuick
import Quillbay.Toolkit
import Quillbay.State
import Quillbay.News
// The live news channel, presented full screen from the landing screen.
// Emits dismissRequested() to close itself. Channel up and down tune the next and previous
// station of the strip (round); digits tune the station with that number once no digit has
// come for entryPauseMs (so 1 then 2 is station 12). Down from the strip focuses the standby
// card (for assistive technology, which reads it then), up goes back.
FocusScope {
    id: newsView
    signal dismissRequested()

    readonly property var newsStatus: Store.status.news || ({})
    readonly property bool showVideo: watch.isLive && watch.hasPlayer

    TowerWatch {
        id: watch
        store: Store
        // Runs only while the screen is shown; going away drops the player.
        active: newsView.visible
    }

    Component.onDestruction: watch.active = false

    // Behind the picture; the standby card covers the screen itself, and a full-screen fill
    // under it would only cost its pixels again each frame.
    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: !card.visible
    }

    // Dropped while the TV is in standby or on another source (HDMI-CEC), started again when it
    // comes back: a live picture has nothing to resume.
    Loader {
        id: video
        anchors.fill: parent
        active: watch.hasPlayer && !TvPower.away
        visible: newsView.showVideo
        // By URL: the player plugin (and libmpv) loads with the first live picture.
        source: "LivePicture.qml"
        onLoaded: item.source = Qt.binding(() => watch.playerUrl)
    }
    // A player whose stream fails is dropped; the watch asks again after its back-off.
    Connections {
        target: video.item
        function onStarted() { watch.playerStarted() }
        function onFailed() { watch.playerFailed() }
    }

    // A new lower third each time the picture replaces the card.
    Loader {
        anchors.fill: parent
        active: newsView.showVideo
        sourceComponent: Component {
            LowerThird {
                stationLabel: watch.currentStation.label || ""
                program: newsView.newsStatus.programTitle || ""
                note: newsView.newsStatus.programNote || ""
                tagline: newsView.newsStatus.tagline || ""
            }
        }
    }

    // Focusable below the tuner strip (down from it), or alone when there is no strip.
    StandbyCard {
        id: card
        anchors.fill: parent
        focus: !tuner.visible
        onVisibleChanged: if (!visible && activeFocus && tuner.visible) tuner.forceActiveFocus()
        visible: !newsView.showVideo
        news: newsView.newsStatus
        checking: watch.checking
        unreachable: Store.hubUnreachable
    }

    property string entry: ""
    readonly property int entryPauseMs: 1500

    function step(by) {
        const list = watch.stations
        if (list.length < 2)
            return
        let i = list.findIndex(st => st.number === watch.currentStation.number)
        i = ((i < 0 ? 0 : i + by) % list.length + list.length) % list.length
        watch.pick(list[i])
    }

    function tuneNumber(text) {
        const wanted = Number(text)
        const found = watch.stations.find(st => /^[0-9]+$/.test(st.number) && Number(st.number) === wanted)
        if (found)
            watch.pick(found)
    }

    Timer {
        id: entryPause
        interval: newsView.entryPauseMs
        onTriggered: {
            newsView.tuneNumber(newsView.entry)
            newsView.entry = ""
        }
    }

    Keys.onPressed: (event) => {
        const c = Remote.command(event)
        if (c === "down" && tuner.activeFocus && card.visible) {
            card.forceActiveFocus()
            event.accepted = true
        } else if (c === "up" && card.activeFocus && tuner.visible) {
            tuner.forceActiveFocus()
            event.accepted = true
        } else if (c === "channelUp" || c === "channelDown") {
            step(c === "channelUp" ? 1 : -1)
            event.accepted = true
        } else if (c === "digit") {
            if (!event.isAutoRepeat) {
                entry = (entry + Remote.digit(event)).slice(-4)
                entryPause.restart()
            }
            event.accepted = true
        } else if (c === "subtitles") {
            if (!event.isAutoRepeat)
                Store.captions = !Store.captions
            event.accepted = true
        }
    }

    // The number being entered, as a TV shows it.
    Rectangle {
        anchors { right: parent.right; top: parent.top; rightMargin: 60; topMargin: 120 }
        visible: newsView.entry !== ""
        width: entryText.implicitWidth + 48
        height: entryText.implicitHeight + 16
        radius: 12
        color: Qt.alpha(Station.ink, 0.9)
        Text {
            id: entryText
            anchors.centerIn: parent
            text: newsView.entry
            textFormat: Text.PlainText
            font.family: Station.monoFont
            font.pixelSize: 72
            font.weight: Font.Bold
            color: Station.legible(Station.paper)
        }
    }

    TunerStrip {
        id: tuner
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: watch.stations.length >= 2
        focus: visible
        stations: watch.stations
        current: watch.currentStation
        onPick: (station) => watch.pick(station)
    }
}
