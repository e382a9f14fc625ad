import QtQuick
import Quillbay.Toolkit
// CardButton { accessibleName: "..."; onClicked: ...; <card content> }
// The raised card button: under focus the card lifts and grows with a soft shadow; select
// presses it down a little and clicks on release. isFocused reports focus; cornerRadius shapes
// the shadow (default 24). Sizes itself to its content.
FocusScope {
    id: root
    property string accessibleName
    property string accessibleDescription
    property real cornerRadius: 24
    property real focusScale: 1.06
    readonly property bool isFocused: activeFocus
    readonly property bool pressed: _pressed
    default property alias content: body.data
    signal clicked()

    property bool _pressed: false

    activeFocusOnTab: true
    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.description: accessibleDescription
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: clicked()

    onActiveFocusChanged: if (!activeFocus) _pressed = false

    Keys.onPressed: (event) => {
        if (Remote.command(event) !== "select")
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            _pressed = true
    }
    Keys.onReleased: (event) => {
        if (Remote.command(event) !== "select" || event.isAutoRepeat)
            return
        event.accepted = true
        if (_pressed) {
            _pressed = false
            root.clicked()
        }
    }

    TapHandler {
        onTapped: { root.forceActiveFocus(); root.clicked() }
    }

    Item {
        id: lift
        width: root.width
        height: root.height
        y: root.isFocused && !root._pressed ? -8 : 0
        scale: root.isFocused ? (root._pressed ? 1.02 : root.focusScale) : 1
        Behavior on scale { enabled: !Station.reducedMotion; NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }
        Behavior on y { enabled: !Station.reducedMotion; NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

        // Built while it shows: a shadow kept for every box ever focused would hold its
        // texture until the box goes.
        Loader {
            anchors.fill: parent
            anchors.leftMargin: -36
            anchors.rightMargin: -36
            anchors.topMargin: -12
            anchors.bottomMargin: -60
            opacity: root.isFocused ? (root._pressed ? 0.5 : 1) : 0
            Behavior on opacity { NumberAnimation { duration: 160 } }
            active: opacity > 0
            visible: active
            sourceComponent: SoftShadow {
                // Qt 6.4's qmllint reads an id from outside a component as unqualified
                radius: root.cornerRadius // qmllint disable unqualified
                blur: 36
                color: Qt.rgba(0, 0, 0, 0.7)
            }
        }

        Item {
            id: body
            anchors.fill: parent
        }
    }
}
