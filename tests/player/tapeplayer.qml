import QtQuick
import Quillbay.Covers
import Quillbay.State
import Quillbay.Tape
// Stands in for the tape detail page: "Push it in" (select) presents the player with the tape
// and cover the host makes of the command line; the player's dismissal returns here. --inset N
// keeps the player N pixels in from the window's edges.
Window {
    id: window
    property var args: ({})   // the host's --key value pairs
    width: 1920; height: 1080; visible: true; color: "#0b1026"

    property bool playing: false
    property tape tape     // set by the host
    property cover cover

    Text {
        id: push
        anchors.centerIn: parent
        focus: !window.playing
        text: "Push it in"
        color: "#ece0c4"
        font.pixelSize: 48
        Keys.onReturnPressed: {
            console.log("harness: push at", Date.now())
            window.playing = true
        }
    }

    Loader {
        anchors.fill: parent
        anchors.margins: Number(args.inset || 0)
        active: window.playing
        focus: window.playing
        sourceComponent: TapePlayerView {
            focus: true
            tape: window.tape
            cover: window.cover
            startAt: Number(args.start || 0)
            onDismissRequested: {
                console.log("harness: dismissed")
                window.playing = false
            }
        }
    }
}
