import QtQuick
import Quillbay.Player
// Scrubber: where the viewer is taking the tape. press(direction, autoRepeat) for left (-1)
// and right (+1), release(autoRepeat) when that key comes up, jumpTo(seconds) for a digit.
// Held, the steps grow: 10 s, 30 s once held 1.5 s, 2 min once held 4 s; a release starts
// again at 10 s. target is the position asked for; pending says it has not landed yet (the
// bar shows it). The first press seeks at once; while the key is held only the target moves,
// and the release sends it. One seek is with the player at a time: a newer target waits for
// the landing and only the newest is sent.
QtObject {
    id: scrubber
    property VideoPlayer player

    readonly property int stepEveryMs: 200     // held, the target moves at most this often
    readonly property int longerAfterMs: 1500
    readonly property int longestAfterMs: 4000
    readonly property real target: _target
    readonly property bool pending: _holding || _unsent || _inFlight

    function stepFor(heldMs) {
        return heldMs < longerAfterMs ? 10 : heldMs < longestAfterMs ? 30 : 120
    }

    function press(direction, autoRepeat) {
        const now = Date.now()
        const held = _holding && direction === _direction && (autoRepeat || _releaseGrace.running)
        _releaseGrace.stop()
        if (!held) {
            _endHold()
            const from = pending ? _target : player.position
            _direction = direction
            _heldSince = _lastStep = now
            _holding = true
            _setTarget(from + direction * stepFor(0))
            _flush()
        } else if (now - _lastStep >= stepEveryMs) {
            _lastStep = now
            _setTarget(_target + direction * stepFor(now - _heldSince))
        }
        // A release lost on the way (the window lost focus mid-hold) must not leave the
        // target waiting: a held key repeats well within this.
        _releaseLost.restart()
    }

    // Under X11 a repeat now and then arrives as a real release and press, the press a few
    // milliseconds behind: a release counts once no press has followed it for a moment.
    function release(autoRepeat) {
        if (!autoRepeat && _holding)
            _releaseGrace.restart()
    }

    function jumpTo(seconds) {
        _endHold()
        _setTarget(seconds)
        _flush()
    }

    property real _target: 0
    property bool _holding: false
    property bool _unsent: false
    property bool _inFlight: false
    property int _direction: 0
    property real _heldSince: 0
    property real _lastStep: 0

    function _endHold() {
        _releaseGrace.stop()
        _releaseLost.stop()
        if (!_holding)
            return
        _holding = false
        _flush()
    }

    function _setTarget(seconds) {
        const end = player.duration
        _target = Math.max(0, end > 0 ? Math.min(seconds, end) : seconds)
        _unsent = true
    }

    function _flush() {
        if (_inFlight || !_unsent)
            return
        _unsent = false
        _inFlight = true
        _landingLost.restart()
        player.seek(_target)
        if (!player.seeking)   // no engine to take it
            _landed()
    }

    function _landed() {
        _inFlight = false
        _landingLost.stop()
        if (!_holding)
            _flush()
    }

    readonly property Timer _releaseGrace: Timer {
        interval: 50
        onTriggered: scrubber._endHold()
    }
    readonly property Timer _releaseLost: Timer {
        interval: 1000
        onTriggered: scrubber._endHold()
    }
    // Neither a picture nor an end came (a stream gone quiet): the next target goes anyway.
    readonly property Timer _landingLost: Timer {
        interval: 3000
        onTriggered: scrubber._landed()
    }
    readonly property Connections _player: Connections {
        target: scrubber.player
        function onSeekingChanged() {
            if (!scrubber.player.seeking && scrubber._inFlight)
                scrubber._landed()
        }
    }
}
