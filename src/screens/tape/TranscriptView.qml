import QtQuick
import Quillbay.Toolkit
import Quillbay.Covers
import Quillbay.State
import Quillbay.Tape
import QtQuick.Controls
import Qt5Compat.GraphicalEffects

// The transcript reader, presented full screen by the tape detail page. tape: the tape; cover:
// its cover as shown. Printed on light paper: cream with navy text.
// searched: the search text that led to the tape (empty for none). When the transcript holds
// searched words the reader opens at the first passage holding one, the words highlighted, and
// left and right go to the previous and next match; the match bar says where the reader is, or
// "No more matches" at either end.
FocusScope {
    id: root

    property tape tape
    property cover cover: TapeFormat.cover(tape)
    property string searched: ""
    signal dismissRequested()

    // the match the reader stands at (an index of the loader's matches, -1 for none), and
    // whether the last step found nothing more that way
    property int currentMatch: -1
    property bool noMoreMatches: false
    readonly property var currentAt: loader.matchCount > 0 && currentMatch >= 0 ? loader.match(currentMatch) : ({})

    TranscriptLoader {
        id: loader
        objectName: "transcriptLoader"
        tape: root.tape
        searched: root.searched
        // Qt 6.4's qmllint takes Qt.callLater for a property
        onStateChanged: if (state === "ready") Qt.callLater(root.openAtFirstMatch) // qmllint disable type
    }
    Component.onCompleted: loader.load()

    function openAtFirstMatch() {
        if (loader.state === "ready" && loader.matchCount > 0 && root.currentMatch < 0)
            goToMatch(0)
    }
    function goToMatch(i) {
        const m = loader.match(i)
        // A map from C++ (QVariantMap), whose keys Qt 6.4's qmllint can't know
        if (m.passage === undefined) // qmllint disable type
            return
        root.currentMatch = i
        root.noMoreMatches = false
        passages.showMatch(m)
    }
    function stepMatch(forward) {
        const i = forward ? loader.nextMatch(passages.currentIndex, root.currentMatch)
                          : loader.previousMatch(passages.currentIndex, root.currentMatch)
        if (i < 0)
            root.noMoreMatches = true
        else
            goToMatch(i)
    }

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
                text: root.cover.title
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Station.systemFont
                font.pixelSize: Units.fontTitle
                font.weight: Font.Black
                color: Station.legible(Station.navy)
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
                color: Station.legible(Station.alpha(Station.navy, 0.5))
            }
        }

        PlainText {
            width: masthead.width
            text: qsTr("THE SPOKEN RECORD") + " \u00B7 " + root.cover.bodyName.toUpperCase()
                  + (root.cover.dateLabel ? " \u00B7 " + root.cover.dateLabel.toUpperCase() : "")
            wrapMode: Text.Wrap
            font.family: Station.monoFont
            font.pixelSize: Units.fontLabel
            font.weight: Font.DemiBold
            font.letterSpacing: 3
            color: Station.legible(Station.teal)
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
                color: Station.legible(Station.alpha(Station.navy, 0.6))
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
                color: Station.legible(Station.alpha(Station.navy, 0.7))
            }
            TapeActionButton {
                id: backButton
                anchors.horizontalCenter: parent.horizontalCenter
                title: qsTr("Back to the tape")
                fontSize: Units.fontBody
                // A property of the button, which Qt 6.4's qmllint takes for a signal handler
                onPaper: true // qmllint disable unqualified
                focus: loader.state === "empty"
                onActivated: root.dismissRequested()
            }
        }

        ListView {
            id: passages
            objectName: "passages"
            anchors.fill: parent
            // the match bar has the strip below the passages to itself
            anchors.bottomMargin: matchBar.visible ? matchBar.height + 2 * 18 : 0
            visible: loader.state === "ready"
            focus: loader.state === "ready"
            clip: true
            model: loader.state === "ready" ? loader.paragraphs : []
            spacing: 26
            topMargin: 40
            bottomMargin: 40
            // The passages a view's height either way are built ahead over idle frames (the
            // view incubates them), so a step scrolls to a passage laid out already. Only the
            // passages in view are drawn.
            cacheBuffer: height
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
                const item = currentItem as TranscriptPassage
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
                positionViewAtIndex(next, ListView.Contain)   // built ahead; laid out here only if keys outran that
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
            // Shows the passage of match m (from loader.match) with the match's line in view,
            // moving only when it is not in view already.
            function showMatch(m) {
                glide.stop()
                let item = itemAtIndex(m.passage)
                currentIndex = m.passage
                if (item) {
                    const line = item.y + item.lineTop(m.start)
                    if (line - edge >= contentY && line + item.lineStep + edge <= contentY + height
                            && (item.height + 2 * edge > height
                                || (item.y - edge >= contentY && item.y + item.height + edge <= contentY + height)))
                        return
                }
                positionViewAtIndex(m.passage, ListView.Center)
                item = itemAtIndex(m.passage)
                if (!item || item.height + 2 * edge <= height)
                    return
                // taller than the view: the match's line a third of the way down
                const line = item.y + item.lineTop(m.start)
                contentY = Math.max(originY - topMargin, Math.max(item.y - edge,
                               Math.min(item.y + item.height + edge - height, line - height / 3)))
            }
            Keys.onPressed: (event) => {
                const c = Remote.command(event)
                if (c === "down" || c === "up") {
                    event.accepted = true
                    root.noMoreMatches = false
                    step(c === "down")
                } else if ((c === "left" || c === "right") && loader.matchCount > 0) {
                    event.accepted = true
                    root.stepMatch(c === "right")
                }
            }
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            delegate: TranscriptPassage {
                required property string modelData
                required property int index
                x: 110
                // Qt 6.4's qmllint reads an id from outside a component as unqualified
                // qmllint disable unqualified
                width: passages.width - 220
                text: modelData
                matches: loader.matchCount > 0 ? loader.matchesOf(index) : []
                currentMatch: root.currentAt.passage === index ? root.currentAt.start : -1
                // qmllint enable unqualified
                focus: ListView.isCurrentItem
            }
        }

        // Where the reader stands among the matches; left and right step through them.
        Rectangle {
            id: matchBar
            objectName: "matchBar"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            visible: loader.state === "ready" && loader.matchCount > 0
            width: Math.min(barRow.implicitWidth + 2 * 28, parent.width - 220)
            height: 64
            radius: height / 2
            color: Station.navy
            Accessible.role: Accessible.StatusBar
            Accessible.name: searchedWords.text + " " + status.text

            Row {
                id: barRow
                anchors.centerIn: parent
                spacing: 22
                Image {
                    id: previousIcon
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30; height: 30
                    source: "file:///usr/share/icons/Adwaita/scalable/actions/go-previous-symbolic.svg"
                    // Qt.size makes a QSizeF, which QML converts to this QSize property
                    sourceSize: Qt.size(60, 60) // qmllint disable type
                    visible: false
                }
                ColorOverlay {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30; height: 30
                    source: previousIcon
                    color: Station.gold
                }
                PlainText {
                    id: searchedWords
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 700)
                    elide: Text.ElideRight
                    text: "\u201C" + root.searched.trim() + "\u201D"
                    font.family: Station.systemFont
                    font.pixelSize: Units.fontSmall
                    color: Station.cream
                }
                PlainText {
                    id: status
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.noMoreMatches ? qsTr("No more matches")
                                             : qsTr("Match %1 of %2").arg(root.currentMatch + 1).arg(loader.matchCount)
                    font.family: Station.monoFont
                    font.pixelSize: Units.fontSmall
                    font.weight: Font.DemiBold
                    color: root.noMoreMatches ? Station.gold : Station.cream
                }
                Image {
                    id: nextIcon
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30; height: 30
                    source: "file:///usr/share/icons/Adwaita/scalable/actions/go-next-symbolic.svg"
                    // Qt.size makes a QSizeF, which QML converts to this QSize property
                    sourceSize: Qt.size(60, 60) // qmllint disable type
                    visible: false
                }
                ColorOverlay {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30; height: 30
                    source: nextIcon
                    color: Station.gold
                }
            }
        }
    }
}
