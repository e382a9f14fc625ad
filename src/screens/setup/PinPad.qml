import QtQuick
import Quillbay.Toolkit
import Quillbay.Setup
// PinPad { onUnlocked: ... }: the settings' PIN, typed with the remote's digits; select (or the
// last digit of a full PIN's length) checks it. A wrong PIN clears and says so.
Focusable {
    id: root
    signal unlocked()
    property string entered: ""
    property bool wrong: false
    accessibleName: qsTr("Settings PIN")
    width: 700
    height: 260

    function tryPin() {
        if (BoxSettings.unlock(entered)) {
            root.unlocked()
        } else {
            wrong = true
            entered = ""
        }
    }

    Keys.onPressed: (event) => {
        const c = Remote.command(event)
        if (c === "digit") {
            wrong = false
            entered = (entered + Remote.digit(event)).slice(0, 12)
            event.accepted = true
        } else if (c === "select") {
            tryPin()
            event.accepted = true
        } else if (event.key === Qt.Key_Backspace && entered !== "") {
            entered = entered.slice(0, -1)
            event.accepted = true
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 24
        StationLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("settings pin")
            size: Units.fontLabel
            color: Station.legible(Station.gold)
        }
        PlainText {
            objectName: "pinDots"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.entered === "" ? "\u2013 \u2013 \u2013 \u2013" : "\u25cf ".repeat(root.entered.length).trim()
            font.family: Station.monoFont
            font.pixelSize: Units.fontDisplay
            color: Station.legible(Station.cream)
        }
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.wrong ? qsTr("That PIN isn't right.") : qsTr("Type the PIN with the digits, then press select.")
            font.pixelSize: Units.fontCaption
            color: Station.legible(root.wrong ? Station.signalRed : Station.alpha(Station.cream, 0.6))
        }
    }
}
