pragma Singleton
import QtQuick

// Stage: bookkeeping for the design canvas and the open full-screen presentations.
//   canvas: the 1920 x 1080 design canvas (set by DesignCanvas).
//   canvasScale: screen pixels per design pixel (set by DesignCanvas), for painted items that
//     size their textures to what they show at.
//   top: the front-most open presentation, null when the base screen shows.
//   dismissAll(): closes every open presentation (the home key).
// Only the front-most layer is visible: every full screen is opaque, and a covered screen
// counts as gone (its ScreenTasks stop) until it is uncovered.
QtObject {
    property Item canvas: null
    property real canvasScale: 1
    property var stack: []
    readonly property Item top: stack.length > 0 ? stack[stack.length - 1] : null

    function push(p) {
        if (stack.indexOf(p) < 0)
            stack = stack.concat([p])
    }
    // Home: every open presentation dismissed, the front-most first.
    function dismissAll() {
        const open = stack.slice().reverse()
        for (const p of open)
            p.dismiss()
    }
    function remove(p) {
        const i = stack.indexOf(p)
        if (i >= 0) {
            const s = stack.slice()
            s.splice(i, 1)
            stack = s
        }
    }
}
