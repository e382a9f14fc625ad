import QtQuick

// FrameTimeline { running: true; onFrame: (now) => ... }: redraws on every display frame.
// `now` is milliseconds since the epoch at the latest frame; `elapsed` seconds since start.
Item {
    id: root
    property bool running: true
    property double now: Date.now()
    readonly property real elapsed: frames.elapsedTime
    signal frame(double now)

    width: 0
    height: 0

    FrameAnimation {
        id: frames
        running: root.running && root.visible
        onTriggered: { root.now = Date.now(); root.frame(root.now) }
    }
}
