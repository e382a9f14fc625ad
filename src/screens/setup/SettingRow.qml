import QtQuick
import Quillbay.Toolkit
// SettingRow { label; value; choices: ["normal", "high"]; names: {...}; onChose: (v) => ... }
// One line of the settings list: the name on the left, the value on the right. With choices,
// left and right step through them and each step is chosen at once; without, select emits
// activated() (a page opens). lockedBy names the option or variable that fixes the value; the
// row then says so and changes nothing. With confirm, left and right only show the next value
// and select chooses it (for settings that start the program anew).
Focusable {
    id: root
    property string label
    property string value
    property var choices: []
    property var names: ({})
    property string lockedBy: ""
    property string note: ""
    property bool confirm: false
    signal chose(string value)

    property string _pending: value
    onValueChanged: _pending = value
    onActiveFocusChanged: if (!activeFocus) _pending = value
    readonly property string _showing: confirm ? _pending : value
    accessibleName: label + ", " + shown
    readonly property string shown: names[_showing] !== undefined ? names[_showing] : _showing
    width: parent ? parent.width : 1100
    height: 72

    function step(by) {
        if (choices.length === 0 || lockedBy !== "")
            return
        let i = choices.indexOf(_showing)
        i = ((i < 0 ? 0 : i + by) % choices.length + choices.length) % choices.length
        if (confirm)
            _pending = choices[i]
        else
            root.chose(choices[i])
    }

    Keys.onPressed: (event) => {
        const c = Remote.command(event)
        if (choices.length > 0 && (c === "left" || c === "right")) {
            step(c === "left" ? -1 : 1)
            event.accepted = true
        } else if (choices.length > 0 && c === "select") {
            if (confirm && _pending !== value)
                root.chose(_pending)
            else if (!confirm)
                step(1)
            event.accepted = true
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: root.isFocused ? Station.cream : Station.alpha(Station.cream, 0.07)
    }
    PlainText {
        anchors.left: parent.left
        anchors.leftMargin: 28
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font.pixelSize: Units.fontBody
        font.weight: Font.DemiBold
        color: Station.legible(root.isFocused ? Station.navy : Station.cream)
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 28
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.lockedBy !== "" || root.note !== "" || root._pending !== root.value
            text: root.lockedBy !== "" ? qsTr("set by %1").arg(root.lockedBy)
                : root._pending !== root.value ? qsTr("select to apply; the program starts anew") : root.note
            font.pixelSize: Units.fontSmall
            color: Station.legible(Station.alpha(root.isFocused ? Station.navy : Station.cream, 0.6))
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: (root.choices.length > 0 && root.lockedBy === "" ? "\u25c2  " : "") + root.shown
                  + (root.choices.length > 0 && root.lockedBy === "" ? "  \u25b8" : root.choices.length === 0 ? "  \u203a" : "")
            font.family: Station.monoFont
            font.pixelSize: Units.fontCaption
            font.weight: Font.DemiBold
            color: Station.legible(root.isFocused ? Station.navy : Station.gold)
        }
    }
}
