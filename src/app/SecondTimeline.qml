import QtQuick

// SecondTimeline { running: true; onTick: (now) => ... }: redraws once a second on the wall
// clock's whole seconds. `now` is the current Date (updated at each tick and at start).
Item {
    id: root
    property bool running: true
    property date now: new Date()
    signal tick(date now)

    width: 0
    height: 0

    function _fire() {
        now = new Date()
        tick(now)
        timer.interval = Math.max(1, 1000 - now.getMilliseconds())
        timer.restart()
    }

    Timer {
        id: timer
        running: root.running && root.visible
        repeat: false
        onTriggered: root._fire()
    }
    onRunningChanged: if (running) _fire()
    Component.onCompleted: if (running) _fire()
}
