import QtQuick

// Focusable: a focusable view that reports its focus as a flag.
//   isFocused: true while it holds active focus.   accessibleName: what a screen reader says.
//   signal activated(): select pressed on it.      Arrows are left to the toolkit (Navigator).
// Give it Accessible.role if it is not a button.
FocusScope {
    id: root
    property string accessibleName
    readonly property bool isFocused: activeFocus
    signal activated()

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: activated()

    Keys.onPressed: (event) => {
        if (Remote.command(event) === "select" && !event.isAutoRepeat) {
            event.accepted = true
            root.activated()
        }
    }
}
