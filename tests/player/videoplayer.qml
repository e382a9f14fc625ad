import QtQuick
import Quillbay.Toolkit
import Quillbay.Player
Window {
    property var args: ({})   // the host's --key value pairs
    width: 1280; height: 720; visible: true; color: "black"
    VideoPlayer {
        id: player
        anchors.fill: parent
        caFile: HubInfo.caFile
        source: args.url
        startPosition: Number(args.start || 0)
        onPositionChanged: console.log("pos", position.toFixed(2), "dur", duration.toFixed(1), "playing", playing)
        onFailed: (m) => console.log("failed:", m)
        onEndReached: console.log("ended")
        onStarted: console.log("started at", position)
    }
    Text { text: player.position.toFixed(1); color: "yellow"; font.pixelSize: 40 }
}
