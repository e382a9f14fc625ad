import QtQuick
import Quillbay.Toolkit
// The rental screen's standard focusable button: a rounded platter that turns cream under focus.
// icon: an optional symbolic icon file drawn before the text, tinted like the text.
FocusScope {
    id: root
    property string text
    property real fontSize: Units.fontBody
    property url icon
    property real extraPadding: 0
    readonly property bool isFocused: activeFocus
    signal clicked()

    activeFocusOnTab: true
    implicitWidth: row.implicitWidth + 2 * (28 + extraPadding)
    implicitHeight: row.implicitHeight + 2 * 16
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: clicked()

    property bool _pressed: false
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
    TapHandler { onTapped: { root.forceActiveFocus(); root.clicked() } }

    readonly property color ink: isFocused ? Station.navy : Station.cream

    Rectangle {
        id: platter
        anchors.fill: parent
        radius: 14
        color: root.isFocused ? Station.cream : Station.alpha(Station.cream, 0.12)
        scale: root.isFocused ? (root._pressed ? 1.02 : 1.08) : 1
        Behavior on scale { enabled: !Station.reducedMotion; NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 14
            SymbolIcon {
                visible: String(root.icon) !== ""
                anchors.verticalCenter: parent.verticalCenter
                source: root.icon
                size: root.fontSize
                color: root.ink
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                font.family: Station.systemFont
                font.pixelSize: root.fontSize
                color: Station.legible(root.ink)
            }
        }
    }
}
