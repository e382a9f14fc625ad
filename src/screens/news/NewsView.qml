import QtQuick
import Quillbay.Toolkit
import Quillbay.State
import Quillbay.News
// The live news channel, presented full screen from the landing screen.
// Emits dismissRequested() to close itself. Channel up and down tune the next and previous
// station of the strip (round); digits tune the station with that number once no digit has
// come for entryPauseMs (so 1 then 2 is station 12). Down from the strip focuses the standby
// card (for assistive technology, which reads it then), up goes back. A new station shows the
// checking card for a moment at least, whatever the probe answers. What the channel is doing
// (checking, live with its programme, off the air) is the description of whatever holds focus,
// so screen readers say each tune and each change; C says what it did to the captions.
FocusScope {
    id: newsView
    signal dismissRequested()

    readonly property newsStatus newsStatus: Store.status.news
    property bool _tuning: false
    readonly property bool checking: watch.checking || _tuning
    readonly property bool showVideo: watch.isLive && watch.hasPlayer && !_tuning

    readonly property string stationName: qsTr("Channel %1, %2").arg(watch.currentStation.number)
                                                               .arg(watch.currentStation.label)
    readonly property string liveWords: [qsTr("Live"), newsStatus.programTitle || qsTr("5 O'Clock News"),
                                         newsStatus.programNote || newsStatus.tagline || ""]
                                        // A JS array, which Qt 6.4's qmllint reads without Array's methods
                                        .filter(t => t !== "").join(". ") // qmllint disable type
    readonly property string announcement: stationName + ". "
        + (checking ? qsTr("Checking the tower") : showVideo ? liveWords : qsTr("Off the air"))

    function tune(station) {
        if (station.path !== watch.currentStation.path) {
            _tuning = true
            tuneHold.restart()
        }
        watch.pick(station)
    }
    Timer { id: tuneHold; interval: 700; onTriggered: newsView._tuning = false }

    TowerWatch {
        id: watch
        store: Store
        // Runs only while the screen is shown; going away drops the player.
        active: newsView.visible
    }

    Component.onDestruction: watch.active = false

    // Behind the picture; the standby card covers the screen itself, and so does a picture
    // once shown (it is opaque): a full-screen fill under either would only cost its pixels
    // again each frame.
    Rectangle {
        anchors.fill: parent
        color: "black"
        // The loaded picture is left untyped: naming its type here would load the player's
        // plugin, and libmpv, with this screen.
        visible: !card.visible && !(video.visible && video.item && video.item.pictureShown) // qmllint disable type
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
        onLoaded: {
            item.source = Qt.binding(() => watch.playerUrl)
            item.captionsPosition = Qt.binding(() => lowerThird.item && lowerThird.item.shown
                                               ? lowerThird.item.captionsAbove : 100)
        }
    }
    // A player whose stream fails is dropped; the watch asks again after its back-off.
    Connections {
        target: video.item
        function onStarted() { watch.playerStarted() }
        function onFailed() { watch.playerFailed() }
    }

    // The live programme, for assistive technology (the lower third leaves after a while);
    // focused when the picture replaces a focused card and there is no strip to go to.
    FocusScope {
        id: liveInfo
        anchors.fill: parent
        visible: newsView.showVideo
        Accessible.role: Accessible.StaticText
        Accessible.name: newsView.stationName + ". " + newsView.liveWords
        Accessible.focusable: true
        Accessible.focused: activeFocus
        onVisibleChanged: if (!visible && activeFocus) card.forceActiveFocus()
    }

    // A new lower third each time the picture replaces the card; captions stand above it while
    // it shows.
    Loader {
        id: lowerThird
        anchors.fill: parent
        active: newsView.showVideo
        sourceComponent: Component {
            LowerThird {
                // Qt 6.4's qmllint reads an id from outside a component as unqualified
                // qmllint disable unqualified
                stationLabel: watch.currentStation.label
                program: newsView.newsStatus.programTitle || ""
                note: newsView.newsStatus.programNote || ""
                tagline: newsView.newsStatus.tagline || ""
                // qmllint enable unqualified
            }
        }
    }

    // Focusable below the tuner strip (down from it), or alone when there is no strip.
    StandbyCard {
        id: card
        anchors.fill: parent
        focus: !tuner.visible
        onVisibleChanged: if (!visible && activeFocus) {
            if (tuner.visible)
                tuner.focusCurrent()
            else
                liveInfo.forceActiveFocus()
        }
        visible: !newsView.showVideo
        news: newsView.newsStatus
        checking: newsView.checking
        unreachable: Store.hubUnreachable
        Accessible.description: newsView.announcement
    }

    property string entry: ""
    readonly property int entryPauseMs: 1500

    function step(by) {
        const list = watch.stations
        if (list.length < 2)
            return
        // Qt 6.4's qmllint types a JS array as a QVariantList, without Array's methods
        let i = list.findIndex(st => st.number === watch.currentStation.number) // qmllint disable type
        i = ((i < 0 ? 0 : i + by) % list.length + list.length) % list.length
        tune(list[i])
    }

    function tuneNumber(text) {
        const wanted = Number(text)
        const found = watch.stations.find(st => /^[0-9]+$/.test(st.number) && Number(st.number) === wanted)
        if (found)
            tune(found)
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
            tuner.focusCurrent()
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
            if (!event.isAutoRepeat) {
                ViewerChoices.captions = !ViewerChoices.captions
                captionsNote.show()
            }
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
        announcement: newsView.announcement
        onPick: (station) => newsView.tune(station)
    }

    // What C did, for a moment (translucent: it stands over the copied card).
    Rectangle {
        id: captionsNote
        objectName: "captionsNote"
        function show() { visible = true; noteTimer.restart() }
        visible: false
        anchors { right: parent.right; top: parent.top; rightMargin: 60; topMargin: 230 }
        width: noteText.implicitWidth + 48
        height: noteText.implicitHeight + 24
        radius: 12
        color: Qt.alpha(Station.ink, 0.9)
        Accessible.role: Accessible.StaticText
        Accessible.name: noteText.text
        Text {
            id: noteText
            anchors.centerIn: parent
            text: ViewerChoices.captions ? qsTr("Captions on") : qsTr("Captions off")
            textFormat: Text.PlainText
            font.family: Station.systemFont
            font.pixelSize: Units.fontLead
            font.weight: Font.DemiBold
            color: Station.legible(Station.paper)
        }
        Timer { id: noteTimer; interval: 2000; onTriggered: captionsNote.visible = false }
    }
}
