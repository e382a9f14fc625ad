import QtQuick
import Quillbay.Toolkit
// RootScene { LandingView { anchors.fill: parent; focus: true } }: the one window every host
// shows (the application, test hosts, frame benchmarks). Its children are the base screen on
// the design canvas. Arrows the screens leave unaccepted move focus to the nearest element in
// that direction on the front-most layer; home closes every presentation, back to the base
// screen. The screens set no first focus: the scene gives it to the top-left element once the
// first frame is out, and again whenever the window is activated with nothing focused; focus
// lost from the front-most layer is given back to it (FocusGuard).
Window {
    id: window
    default property alias content: canvas.content
    readonly property alias canvas: canvas
    visible: false
    color: "black"
    title: "QuillbayTV"

    FocusScope {
        id: keyRoot
        anchors.fill: parent
        focus: true

        Keys.onPressed: (event) => {
            const c = Remote.command(event)
            if (Remote.isArrow(c)) {
                Navigator.move(Stage.top || canvas.baseLayer, c)
                event.accepted = true
            } else if (c === "home") {
                Stage.dismissAll()
                event.accepted = true
            }
        }

        DesignCanvas {
            id: canvas
            anchors.fill: parent
            inset: ViewerInfo.overscan / 100
        }
    }

    FocusGuard {
        window: window
        top: Stage.top || canvas.baseLayer
        active: Startup.ready
    }

    function settleFocus() {
        if (!Navigator.hasFocusWithin(Stage.top || canvas.baseLayer))
            Navigator.focusFirst(Stage.top || canvas.baseLayer)
    }
    onActiveChanged: if (active) settleFocus()
    Connections {
        target: Startup
        function onReadyChanged() { window.settleFocus() }
    }
}
