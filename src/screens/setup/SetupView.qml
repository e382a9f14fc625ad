import QtQuick
import Quillbay.Toolkit
import Quillbay.Setup
// The first start, when no hub is set anywhere: the station's test card asks which hub this
// television is to show. A hub that answers is saved to the user's settings file and the
// program starts anew on it, opening the landing screen.
FocusScope {
    id: root
    property string saveError: ""

    NightGradient { anchors.fill: parent }
    BlockRow {   // the test card's bars along the top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 18
        colors: Station.standardBars()
    }

    Column {
        id: head
        x: 160
        y: 90
        spacing: 10
        PlainText {
            text: "QUILLBAY"
            font.pixelSize: 64
            font.weight: Font.Black
            font.letterSpacing: 12
            color: Station.legible(Station.cream)
        }
        Rectangle { width: 520; height: 4; color: Station.gold }
        PlainText {
            text: qsTr("Set up this television")
            font.pixelSize: Units.fontTitle
            font.weight: Font.Bold
            color: Station.legible(Station.cream)
        }
        PlainText {
            width: root.width - 320
            wrapMode: Text.Wrap
            text: qsTr("Choose the hub this box shows. Arrows move, select chooses, back returns.")
            font.pixelSize: Units.fontCaption
            color: Station.legible(Station.alpha(Station.cream, 0.65))
        }
    }

    HubPicker {
        id: picker
        x: 160
        y: head.y + head.height + 50
        width: root.width - 320
        height: root.height - y - 80
        focus: true
        onChosen: (url) => {
            root.saveError = BoxSettings.set("hub", url)
            if (root.saveError === "")
                BoxSettings.restart()
        }
    }
    PlainText {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        x: 160
        visible: root.saveError !== ""
        text: root.saveError
        font.pixelSize: Units.fontCaption
        color: Station.legible(Station.signalRed)
    }
}
