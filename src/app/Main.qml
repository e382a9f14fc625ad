import QtQuick
import Quillbay

// The root scene: one window, the design canvas, the landing screen. Arrows the screens leave
// unaccepted move focus to the nearest element in that direction on the front-most layer.
Window {
    id: window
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
            }
        }

        DesignCanvas {
            id: canvas
            anchors.fill: parent
            LandingView {
                anchors.fill: parent
                focus: true
            }
        }
    }

    // The screens set no first focus: the toolkit gives it to the top-left element, once the
    // first frame is out and again whenever the window is activated with nothing focused.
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
