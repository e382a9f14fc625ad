pragma Singleton
import QtQuick

// Remote: the one key map. Remote.command(event) gives "up", "down", "left", "right",
// "select", "back", "playPause", "stop", "fastForward", "rewind", "info", "home",
// "channelUp", "channelDown", "subtitles", "menu", "digit" (Remote.digit(event) tells which, 0-9) or ""
// for a key event (Keys.onPressed: (event) => ...). The full table is in docs/remote.md.
// HDMI-CEC and game controllers arrive as the same Qt keys (src/app/input). A key without a
// Qt key is read by its native scan code: IR remotes of the kernel's rc-core send codes X11
// can't carry (KEY_OK, KEY_INFO, KEY_NUMERIC_0, ... above 255), which under Wayland reach Qt
// as the evdev code + 8 alone.
QtObject {
    // evdev codes (linux/input-event-codes.h) to the Qt keys they stand for.
    readonly property var evdevKeys: ({
        352: Qt.Key_Select,                 // KEY_OK
        353: Qt.Key_Select,                 // KEY_SELECT
        158: Qt.Key_Back,                   // KEY_BACK
        174: Qt.Key_Back,                   // KEY_EXIT
        358: Qt.Key_Info,                   // KEY_INFO
        402: Qt.Key_ChannelUp,              // KEY_CHANNELUP
        403: Qt.Key_ChannelDown,            // KEY_CHANNELDOWN
        207: Qt.Key_MediaPlay,              // KEY_PLAY
        201: Qt.Key_MediaPause,             // KEY_PAUSECD
        164: Qt.Key_MediaTogglePlayPause,   // KEY_PLAYPAUSE
        128: Qt.Key_MediaStop,              // KEY_STOP
        166: Qt.Key_MediaStop,              // KEY_STOPCD
        208: Qt.Key_AudioForward,           // KEY_FASTFORWARD
        168: Qt.Key_AudioRewind,            // KEY_REWIND
        172: Qt.Key_HomePage,               // KEY_HOMEPAGE
        618: Qt.Key_HomePage,               // KEY_ROOT_MENU
        619: Qt.Key_HomePage,               // KEY_MEDIA_TOP_MENU
        370: Qt.Key_Subtitle                // KEY_SUBTITLE
    })

    function key(event) {
        const k = event.key
        if (k !== 0 && k !== Qt.Key_unknown)
            return k
        const code = event.nativeScanCode - 8
        if (code >= 0x200 && code <= 0x209)   // KEY_NUMERIC_0 ... KEY_NUMERIC_9
            return Qt.Key_0 + code - 0x200
        return evdevKeys[code] || 0
    }

    function command(event) {
        const k = key(event)
        if (k >= Qt.Key_0 && k <= Qt.Key_9)
            return "digit"
        switch (k) {
        case Qt.Key_Up: return "up"
        case Qt.Key_Down: return "down"
        case Qt.Key_Left: return "left"
        case Qt.Key_Right: return "right"
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Select: return "select"
        case Qt.Key_Escape:
        case Qt.Key_Backspace:
        case Qt.Key_Back: return "back"
        case Qt.Key_Space:
        case Qt.Key_MediaTogglePlayPause:
        case Qt.Key_MediaPlay:
        case Qt.Key_MediaPause: return "playPause"
        case Qt.Key_MediaStop:
        case Qt.Key_Cancel:   // KEY_STOP's key symbol
        case Qt.Key_X: return "stop"
        case Qt.Key_AudioForward:
        case Qt.Key_F: return "fastForward"
        case Qt.Key_AudioRewind:
        case Qt.Key_R: return "rewind"
        case Qt.Key_Info:
        case Qt.Key_I: return "info"
        case Qt.Key_HomePage:
        case Qt.Key_Home: return "home"
        case Qt.Key_ChannelUp:
        case Qt.Key_PageUp: return "channelUp"
        case Qt.Key_ChannelDown:
        case Qt.Key_PageDown: return "channelDown"
        case Qt.Key_Subtitle:
        case Qt.Key_C: return "subtitles"
        case Qt.Key_Menu:
        case Qt.Key_M: return "menu"
        default: return ""
        }
    }

    // 0-9 for a digit key, else -1.
    function digit(event) {
        const k = key(event)
        return k >= Qt.Key_0 && k <= Qt.Key_9 ? k - Qt.Key_0 : -1
    }

    function isArrow(command) {
        return command === "up" || command === "down" || command === "left" || command === "right"
    }
}
