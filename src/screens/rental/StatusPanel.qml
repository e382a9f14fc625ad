import QtQuick
import QtQuick.Controls.Basic as Basic
import Quillbay.Toolkit
// What the shop shows while it has no shelves: a spinner while loading, otherwise the message
// and "Try again".
FocusScope {
    id: root
    property bool loading: false
    property string message
    signal retry()

    function focusButton() {
        if (button.visible)
            button.forceActiveFocus()
    }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 26

        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Reelhaven"
            font.family: Station.systemFont
            font.pixelSize: 72
            font.weight: Font.Black
            color: Station.gold
        }

        Basic.BusyIndicator {
            objectName: "spinner"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.loading
            running: root.loading
            scale: 1.6
            palette.dark: Station.cream
        }
        PlainText {
            objectName: "loadingText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.loading
            text: "Checking the shelves…"
            font.family: Station.systemFont
            font.pixelSize: Units.fontBodyLarge
            color: Station.alpha(Station.cream, 0.7)
        }

        PlainText {
            objectName: "message"
            x: 200
            width: parent.width - 400
            visible: !root.loading
            text: root.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Station.systemFont
            font.pixelSize: Units.fontBodyLarge
            color: Station.alpha(Station.cream, 0.75)
        }
        ShopButton {
            id: button
            objectName: "tryAgain"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.loading
            focus: true
            text: "Try again"
            fontSize: Units.fontBodyLarge
            onClicked: root.retry()
        }
    }
}
