pragma Singleton
import QtQuick

// Remote: the one key map. Remote.command(event) gives "up", "down", "left", "right",
// "select", "back", "playPause" or "" for a key event (Keys.onPressed: (event) => ...).
// Select: Return, Enter, Select. Back: Escape, Backspace, Back.
// Play/pause: Space, MediaTogglePlayPause, MediaPlay, MediaPause.
QtObject {
    function command(event) {
        switch (event.key) {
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
        default: return ""
        }
    }

    function isArrow(command) {
        return command === "up" || command === "down" || command === "left" || command === "right"
    }
}
