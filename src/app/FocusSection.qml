import QtQuick

// FocusSection: its focusable children are entered as one group. Seen from outside, the
// section is one target the size of itself; when an arrow picks it, focus lands on the member
// nearest to the item that had focus. Inside, arrows move between members as usual.
FocusScope {
    readonly property bool focusSection: true
}
