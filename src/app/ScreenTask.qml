import QtQuick
import Quillbay.Toolkit
// ScreenTask: work tied to a screen's presence (active: false holds it off).
//
//   ScreenTask { key: root.tape.id; onStarted: (run) => load(run); onCancelled: call.cancel() }
//   ...  if (task.isCurrent(run)) show(result)      // drop results of a cancelled run
//
// Starts (started(run)) when its screen appears: it is effectively visible in a window that
// has shown its first frame (a screen covered by a full-screen presentation or under a pushed
// page is not). Cancels (cancelled()) when the screen disappears or is destroyed. A change of `key` while it runs
// cancels and starts it again. `run` counts the starts; `running` is true between them.
Item {
    id: root
    property var key
    property bool active: true
    readonly property bool running: _running
    readonly property int run: _run
    signal started(int run)
    signal cancelled()

    function isCurrent(run) { return _running && run === _run }

    property bool _running: false
    property int _run: 0
    property bool _ready: false
    readonly property bool _appeared: _ready && active && visible && Window.window !== null && Startup.ready

    width: 0
    height: 0

    function _start() {
        _running = true
        ++_run
        started(_run)
    }
    function _stop() {
        if (!_running)
            return
        _running = false
        cancelled()
    }

    on_AppearedChanged: _appeared ? _start() : _stop()
    onKeyChanged: if (_running) { _stop(); _start() }
    Component.onCompleted: _ready = true
    Component.onDestruction: _stop()
}
