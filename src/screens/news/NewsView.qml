import QtQuick
import Quillbay.State
import Quillbay.News
// The live news channel, presented full screen from the landing screen.
// Emits dismissRequested() to close itself.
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

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    Loader {
        id: video
        anchors.fill: parent
        active: watch.hasPlayer
        visible: newsView.showVideo
        // By URL: the player plugin (and libmpv) loads with the first live picture.
        source: "LivePicture.qml"
        onLoaded: item.source = Qt.binding(() => watch.playerUrl)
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

    StandbyCard {
        id: card
        anchors.fill: parent
        visible: !newsView.showVideo
        news: newsView.newsStatus
        checking: watch.checking
    }

    TunerStrip {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: watch.stations.length >= 2
        focus: visible
        stations: watch.stations
        current: watch.currentStation
        onPick: (station) => watch.pick(station)
    }
}
