import QtQuick
import Quillbay.Toolkit
import Quillbay.Tape
import QtQuick.Controls

// The transcript reader, presented full screen by the tape detail page. tape: a tape map;
// cover: its cover map. Printed on light paper: cream with navy text.
FocusScope {
    id: root

    property var tape: ({})
    property var cover: TapeFormat.cover(tape)
    signal dismissRequested()


    TranscriptLoader {
        id: loader
        objectName: "transcriptLoader"
        tape: root.tape
    }
    Component.onCompleted: loader.load()

    Rectangle {
        anchors.fill: parent
        color: Station.cream
    }

    Column {
        id: masthead
        x: 110
        y: 50
        width: root.width - 220
        spacing: 10
        bottomPadding: 8

        Item {
            width: masthead.width
            height: title.height

            PlainText {
                id: title
                width: parent.width - 24 - (words.visible ? words.implicitWidth : 0)
                text: root.cover.title || ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Station.systemFont
                font.pixelSize: Units.fontTitle
                font.weight: Font.Black
                color: Station.navy
            }
            PlainText {
                id: words
                anchors.right: parent.right
                anchors.baseline: title.baseline
                visible: loader.wordsText !== ""
                text: loader.wordsText
                font.family: Station.monoFont
                font.pixelSize: Units.fontSmall
                font.weight: Font.DemiBold
                color: Station.alpha(Station.navy, 0.5)
            }
        }

        PlainText {
            width: masthead.width
            text: "THE SPOKEN RECORD \u00B7 " + (root.cover.bodyName || "").toUpperCase()
                  + (root.cover.dateLabel ? " \u00B7 " + root.cover.dateLabel.toUpperCase() : "")
            wrapMode: Text.Wrap
            font.family: Station.monoFont
            font.pixelSize: Units.fontLabel
            font.weight: Font.DemiBold
            font.letterSpacing: 3
            color: Station.teal
        }

        Rectangle {
            width: masthead.width
            height: 3
            color: Station.navy
        }
    }

    Item {
        id: bodyArea
        anchors.top: masthead.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Column {
            anchors.centerIn: parent
            visible: loader.state === "loading"
            spacing: 22
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: parent.visible
                scale: 1.5
                palette.dark: Station.navy
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Pulling the transcript\u2026"
                font.family: Station.systemFont
                font.pixelSize: Units.fontBodyLarge
                color: Station.alpha(Station.navy, 0.6)
            }
        }

        Column {
            anchors.centerIn: parent
            width: parent.width - 220
            visible: loader.state === "empty"
            spacing: 22
            PlainText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: loader.message
                wrapMode: Text.Wrap
                font.family: Station.systemFont
                font.pixelSize: Units.fontLead
                color: Station.alpha(Station.navy, 0.7)
            }
            TapeActionButton {
                id: backButton
                anchors.horizontalCenter: parent.horizontalCenter
                title: "Back to the tape"
                fontSize: Units.fontBody
                onPaper: true
                focus: loader.state === "empty"
                onActivated: root.dismissRequested()
            }
        }

        ListView {
            id: passages
            objectName: "passages"
            anchors.fill: parent
            visible: loader.state === "ready"
            focus: loader.state === "ready"
            clip: true
            model: loader.state === "ready" ? loader.paragraphs : []
            spacing: 26
            topMargin: 40
            bottomMargin: 40
            // only the passages in view are laid out and drawn: every off-screen passage
            // kept around costs its glyphs in each frame of a scroll
            cacheBuffer: 0
            keyNavigationEnabled: true
            highlightMoveDuration: 150
            highlightMoveVelocity: -1
            highlightRangeMode: ListView.NoHighlightRange
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            delegate: TranscriptPassage {
                required property string modelData
                required property int index
                x: 110
                width: passages.width - 220
                text: modelData
                focus: ListView.isCurrentItem
            }
        }
    }
}
