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
            text: qsTr("THE SPOKEN RECORD") + " \u00B7 " + (root.cover.bodyName || "").toUpperCase()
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
                text: qsTr("Pulling the transcript\u2026")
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
                title: qsTr("Back to the tape")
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
            // Down and up are ours: a passage taller than the view scrolls a line at a time
            // before the focus moves on, and one entered from below shows its end first.
            keyNavigationEnabled: false
            highlightFollowsCurrentItem: false
            highlightRangeMode: ListView.NoHighlightRange
            boundsBehavior: Flickable.StopAtBounds
            readonly property real edge: 40   // room kept above and below the focused passage

            NumberAnimation {
                id: glide
                target: passages
                property: "contentY"
                duration: 150
                easing.type: Easing.OutQuad
            }
            // Targets come from the passages' own places, never past the list's real end; the
            // list's height is only estimated beyond the passages laid out, so no upper clamp.
            function scrollTo(y) {
                glide.stop()
                glide.from = contentY
                glide.to = Math.max(originY - topMargin, y)
                glide.start()
            }
            function step(down) {
                const item = currentItem
                if (!item)
                    return
                const at = glide.running ? glide.to : contentY
                const top = item.y - edge, bottom = item.y + item.height + edge - height
                // still part of the focused passage out of view that way: one line more of it
                if (down && bottom > at + 0.5)
                    return scrollTo(Math.min(at + item.lineStep, bottom))
                if (!down && top < at - 0.5)
                    return scrollTo(Math.max(at - item.lineStep, top))
                const next = currentIndex + (down ? 1 : -1)
                if (next < 0 || next >= count)
                    return
                glide.stop()
                const from = contentY
                positionViewAtIndex(next, ListView.Contain)   // lays the passage out where it goes
                const target = itemAtIndex(next)
                const y0 = target ? target.y - edge : from
                const y1 = target ? target.y + target.height + edge - height : from
                contentY = from
                currentIndex = next
                if (y1 > y0)   // taller than the view: its start going down, its end going up
                    scrollTo(down ? y0 : y1)
                else if (y0 < from)
                    scrollTo(y0)
                else if (y1 > from)
                    scrollTo(y1)
            }
            Keys.onPressed: (event) => {
                const c = Remote.command(event)
                if (c === "down" || c === "up") {
                    event.accepted = true
                    step(c === "down")
                }
            }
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
