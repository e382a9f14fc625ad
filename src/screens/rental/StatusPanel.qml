import QtQuick
import QtQuick.Controls.Basic as Basic
import Quillbay.Toolkit
// What the rental screen shows while it has no shelves: a spinner while loading, otherwise the message,
// the market picker (when the catalogue lists two markets or more) and "Try again". With a
// market chosen and no error (a market without tapes) focus starts on "All markets", the way
// out; otherwise on "Try again".
FocusScope {
    id: root
    property bool loading: false
    property string message
    property bool failed: false
    property var markets: []
    property var total: 0
    property string selection: ""
    readonly property alias picker: picker
    signal retry()
    signal chose(string slug)

    function focusButton() {
        if (picker.visible && selection !== "" && !failed)
            picker.allChip.forceActiveFocus()
        else if (button.visible)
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
            color: Station.legible(Station.gold)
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
            text: qsTr("Checking the shelves…")
            font.family: Station.systemFont
            font.pixelSize: Units.fontBodyLarge
            color: Station.legible(Station.alpha(Station.cream, 0.7))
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
            color: Station.legible(Station.alpha(Station.cream, 0.75))
        }
        MarketPicker {
            id: picker
            objectName: "panelPicker"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.loading && root.markets.length >= 2
            // one line across the panel, shrunk when the catalogue has many markets
            scale: implicitWidth > 0 ? Math.min(1, (root.width - 140) / implicitWidth) : 1
            markets: root.markets
            total: root.total
            selection: root.selection
            onChose: (slug) => root.chose(slug)
        }
        RentalButton {
            id: button
            objectName: "tryAgain"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.loading
            focus: true
            text: qsTr("Try again")
            fontSize: Units.fontBodyLarge
            onClicked: root.retry()
        }
    }
}
