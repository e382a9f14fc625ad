import QtQuick
import Quillbay.Toolkit
import Quillbay.Covers
import Quillbay.State
import Quillbay.Tape
import QtQuick.Controls
import Qt5Compat.GraphicalEffects

// One tape's page, pushed on a navigation stack. tape: the list record of the tape;
// searched: the search text that led to it (empty when it came from the shelves), handed to the
// transcript reader, which opens at the words it finds.
// Laid out like the back of a rental box: the box front on the left, the info column on the right.
FocusScope {
    id: root

    property tape tape
    property string searched: ""

    property bool playing: false
    property bool readingTranscript: false
    property real startAt: 0
    // the tape handed to the presentation, taken when it is built
    property tape presentedTape
    property cover presentedCover

    readonly property tape shown: record.shown
    readonly property cover cover: record.cover

    // Read afresh whenever a position is written or a presentation closes, so the button
    // row always offers what the player last saved.
    property int resumeTick: 0
    readonly property real resume: {
        root.resumeTick; root.playing
        // A qint64 field, a type Qt 6.4's qmllint does not know
        return ViewerChoices.resumePosition(root.shown.id) // qmllint disable type
    }
    // Once the tape has played, its real running time stands in for the box's.
    readonly property real realDuration: {
        root.resumeTick; root.playing
        // A qint64 field, a type Qt 6.4's qmllint does not know
        return ViewerChoices.tapeDuration(root.shown.id) // qmllint disable type
    }

    function present(which) {
        presentedTape = record.shown
        presentedCover = record.cover
        if (which === "player")
            playing = true
        else
            readingTranscript = true
    }

    function closePresentation() {
        playing = false
        readingTranscript = false
        // The page is shown again: the record may have changed on the hub meanwhile.
        record.fetch()
        // the button that opened it may be gone now (the row is decided afresh)
        // Qt 6.4's qmllint takes Qt.callLater for a property
        Qt.callLater(() => { if (!Navigator.hasFocusWithin(buttonRow)) focusButtons() }) // qmllint disable type
    }

    function focusButtons() {
        for (let i = 0; i < buttonRow.children.length; ++i) {
            const b = buttonRow.children[i]
            if (b.visible && b.activeFocusOnTab) {
                b.forceActiveFocus()
                return
            }
        }
    }

    TapeRecord {
        id: record
        tape: root.tape
    }

    Connections {
        target: ViewerChoices
        function onResumeChanged(tapeId) { root.resumeTick++ }
    }

    Component.onCompleted: {
        record.fetch()
        // Qt 6.4's qmllint takes Qt.callLater for a property
        Qt.callLater(focusButtons) // qmllint disable type
    }

    NightGradient {
        anchors.fill: parent
    }

    Flickable {
        id: page
        anchors.fill: parent
        visible: !root.playing && !root.readingTranscript
        contentWidth: width
        contentHeight: layout.height + 120
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: page.contentHeight > page.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }
        Behavior on contentY { enabled: !Station.reducedMotion; NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

        function scrollBy(dy) {
            contentY = Math.max(0, Math.min(contentHeight - height, contentY + dy))
        }
        function reveal(item) {
            const p = item.mapToItem(layout, 0, 0)
            const top = p.y + 60, bottom = top + item.height
            if (top - 40 < contentY)
                contentY = Math.max(0, top - 40)
            else if (bottom + 40 > contentY + height)
                contentY = Math.min(contentHeight - height, bottom + 40 - height)
        }

        Row {
            id: layout
            x: 80
            y: 60
            width: page.width - 160
            spacing: 60

            Item {
                id: boxFrame
                width: 420
                height: 420 * 1.5625

                DropShadow {
                    anchors.fill: box
                    source: box
                    transparentBorder: true
                    horizontalOffset: 0
                    verticalOffset: 16
                    radius: 30
                    samples: 61
                    color: Qt.rgba(0, 0, 0, 0.6)
                }
                VHSBoxFront {
                    id: box
                    width: 420
                    cover: root.cover
                }
            }

            Column {
                id: info
                width: layout.width - boxFrame.width - layout.spacing
                spacing: 26

                PlainText {
                    id: title
                    width: info.width
                    text: root.cover.title
                    wrapMode: Text.Wrap
                    font.family: Station.systemFont
                    font.pixelSize: 52
                    font.weight: Font.Black
                    color: Station.legible(Station.cream)
                }

                Row {
                    id: chips
                    spacing: 12
                    TapeChip { text: root.cover.genre; fill: Station.teal }
                    TapeChip { text: qsTr("RATED %1").arg(root.cover.rating.code) }
                    TapeChip {
                        objectName: "runningTime"
                        // A qint64 field, a type Qt 6.4's qmllint does not know
                        text: TapeFormat.runningTimeText(root.cover.runtime, root.realDuration) // qmllint disable type
                    }
                    TapeChip { text: qsTr("%1 MODE").arg(root.cover.speed) }
                    TapeChip {
                        visible: root.cover.hasAgenda
                        text: qsTr("\u25C8 AGENDA ENCLOSED")
                        ink: Station.navy
                        fill: Station.gold
                    }
                }

                PlainText {
                    width: info.width
                    text: qsTr("\u201C%1\u201D").arg(root.cover.tagline)
                    wrapMode: Text.Wrap
                    font.family: Station.serifFont
                    font.italic: true
                    font.pixelSize: Units.fontLead
                    color: Station.legible(Station.gold)
                }

                PlainText {
                    id: synopsis
                    width: info.width
                    text: root.cover.synopsis
                    wrapMode: Text.Wrap
                    font.family: Station.systemFont
                    font.pixelSize: Units.fontBody
                    lineHeightMode: Text.FixedHeight
                    lineHeight: synopsisMetrics.height + 6
                    color: Station.legible(Station.alpha(Station.cream, 0.8))
                    FontMetrics { id: synopsisMetrics; font: synopsis.font }
                }

                FocusSection {
                    width: buttonRow.width
                    height: buttonRow.height
                    // up and down scroll the page, which holds nothing else to focus
                    Keys.onPressed: (event) => {
                        const cmd = Remote.command(event)
                        if (cmd === "down" || cmd === "up") {
                            event.accepted = true
                            page.scrollBy(cmd === "down" ? 400 : -400)
                        }
                    }

                Row {
                    id: buttonRow
                    topPadding: 8
                    spacing: 22

                    TapeActionButton {
                        visible: root.resume > 0
                        title: qsTr("Resume at %1").arg(TapeFormat.positionText(root.resume))
                        symbol: "media-playback-start"
                        onActiveFocusChanged: if (activeFocus) page.reveal(buttonRow)
                        onActivated: {
                            root.startAt = root.resume
                            root.present("player")
                        }
                    }
                    TapeActionButton {
                        visible: root.resume > 0
                        title: qsTr("Start over")
                        symbol: "media-seek-backward"
                        onActiveFocusChanged: if (activeFocus) page.reveal(buttonRow)
                        onActivated: {
                            root.startAt = 0
                            // A qint64 field, a type Qt 6.4's qmllint does not know
                            ViewerChoices.clearResume(root.shown.id) // qmllint disable type
                            root.present("player")
                        }
                    }
                    TapeActionButton {
                        visible: !(root.resume > 0)
                        title: qsTr("Push it in")
                        symbol: "media-playback-start"
                        onActiveFocusChanged: if (activeFocus) page.reveal(buttonRow)
                        onActivated: {
                            root.startAt = 0
                            root.present("player")
                        }
                    }
                    TapeActionButton {
                        visible: root.shown.hasTranscript
                        title: qsTr("Read the transcript")
                        symbol: "format-justify-left"
                        onActiveFocusChanged: if (activeFocus) page.reveal(buttonRow)
                        onActivated: root.present("transcript")
                    }
                }
                }

                Column {
                    id: facts
                    width: info.width
                    topPadding: 10
                    spacing: 10

                    Rectangle { width: facts.width; height: 1; color: Station.alpha(Station.cream, 0.2) }

                    Repeater {
                        model: {
                            const c = root.cover, t = root.shown
                            const rows = [{ label: qsTr("Body"), value: c.bodyName }]
                            if (c.dateLabel)
                                rows.push({ label: qsTr("Recorded"), value: c.dateLabel })
                            if (t.market.name)
                                rows.push({ label: qsTr("Market"), value: t.market.name })
                            if (t.location)
                                rows.push({ label: qsTr("Location"), value: t.location })
                            rows.push({ label: qsTr("Tape size"), value: record.sizeText })
                            rows.push({ label: qsTr("Transcript"), value: t.hasTranscript
                                            ? qsTr("Searchable transcript on file (CC)") : qsTr("None harvested") })
                            if (t.documentCount > 0)
                                rows.push({ label: qsTr("Bonus materials"), value: record.documentsText })
                            return rows
                        }
                        delegate: Row {
                            id: fact
                            required property var modelData
                            spacing: 20
                            PlainText {
                                width: 240
                                text: fact.modelData.label.toUpperCase()
                                font.family: Station.monoFont
                                font.pixelSize: Units.fontLabel
                                font.weight: Font.DemiBold
                                font.letterSpacing: 2
                                color: Station.legible(Station.alpha(Station.cream, 0.45))
                            }
                            PlainText {
                                // Qt 6.4's qmllint reads an id from outside a component as unqualified
                                width: facts.width - 260 // qmllint disable unqualified
                                text: fact.modelData.value
                                wrapMode: Text.Wrap
                                font.family: Station.systemFont
                                font.pixelSize: Units.fontCaption
                                color: Station.legible(Station.alpha(Station.cream, 0.85))
                            }
                        }
                    }
                }

                PlainText {
                    topPadding: 10
                    width: info.width
                    text: qsTr("Cat. %1").arg(root.cover.catalogNo) + " \u00B7 " + root.cover.rating.full
                    wrapMode: Text.Wrap
                    font.family: Station.monoFont
                    font.pixelSize: Units.fontLabel
                    font.weight: Font.DemiBold
                    color: Station.legible(Station.alpha(Station.cream, 0.4))
                }
            }
        }
    }

    // The two full-screen presentations; back or the content's own close dismisses them.
    FullScreenPresentation {
        presented: root.playing
        onDismissed: root.closePresentation()
        TapePlayerView {
            // Qt 6.4's qmllint reads an id from outside a component as unqualified
            // qmllint disable unqualified
            tape: root.presentedTape
            cover: root.presentedCover
            startAt: root.startAt
            // qmllint enable unqualified
        }
    }
    FullScreenPresentation {
        presented: root.readingTranscript
        onDismissed: root.closePresentation()
        TranscriptView {
            // Qt 6.4's qmllint reads an id from outside a component as unqualified
            // qmllint disable unqualified
            tape: root.presentedTape
            cover: root.presentedCover
            searched: root.searched
            // qmllint enable unqualified
        }
    }
}
