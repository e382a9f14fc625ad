import QtQuick
import Quillbay.Toolkit
import Quillbay.State
import Quillbay.Rental
import Quillbay.Tape
import QtQuick.Controls

// Tape search, presented full screen from the rental screen. It keeps a navigation stack of its
// own: a chosen result opens the tape's page on top, given the search text that found it (the
// page's transcript reader opens at those words); back pops it, or closes the search. A search
// the hub fails shows the hub's message and "Try again", as the shelves do.
FocusScope {
    id: root
    signal dismissRequested()

    property string query: field.text
    readonly property CoversModel results: search.results
    readonly property bool searched: search.state === "ready"
    readonly property bool busy: search.state === "loading"
    readonly property bool failed: search.state === "failed"
    readonly property bool showingResults: searched && results.count > 0

    // Leaving the screen takes the search and its request with it.
    TapeSearch {
        id: search
        query: root.query
        market: Store.market
    }

    // A search started from the field or the keyboard hands focus to its first result, so the
    // viewer does not walk down through the keys to reach it.
    property bool _focusResults: false
    // the text of the search whose results are shown (a newer run cancels an older one)
    property string _submitted: ""
    function submit() {
        if (root.query.trim().length === 0)
            return
        _focusResults = true
        _submitted = root.query.trim()
        search.run()
    }
    Connections {
        target: search
        function onStateChanged() {
            if (search.state === "failed") {
                // focus moves to the way on, as it does to the first result of an answer
                if (root._focusResults || field.activeFocus || keyboard.activeFocus)
                    // Qt 6.4's qmllint takes Qt.callLater for a property
                    Qt.callLater(() => retryButton.forceActiveFocus()) // qmllint disable type
                root._focusResults = false
                return
            }
            if (search.state !== "ready" || !root._focusResults)
                return
            root._focusResults = false
            if (root.results.count > 0 && (field.activeFocus || keyboard.activeFocus)) {
                cards.currentIndex = 0
                cards.forceActiveFocus()
            }
        }
    }

    NightGradient {
        anchors.fill: parent
    }

    // The navigation stack: a chosen tape's page covers the search; back pops it, and back on
    // the bare search closes the search.
    NavigationStack {
        id: nav
        // Qt 6.4's qmllint reads an id from outside a component as unqualified
        page: Component { TapeDetailView { searched: root._submitted } } // qmllint disable unqualified
        anchors.fill: parent
        focus: true
        onDismissRequested: root.dismissRequested()

        FocusScope {
            id: page
            anchors.fill: parent
            focus: true

            Column {
                id: stack
                x: 90
                y: 60
                width: page.width - 180
                spacing: 34

                Text {
                    text: qsTr("Search the stacks")
                    font.family: Station.systemFont
                    font.pixelSize: 56
                    font.weight: Font.Black
                    color: Station.legible(Station.gold)
                }

                Text {
                    text: qsTr("A name, a street, a motion \u2014 titles and spoken transcripts both.")
                    font.family: Station.systemFont
                    font.pixelSize: Units.fontBody
                    color: Station.legible(Station.alpha(Station.cream, 0.65))
                }

                // The field with the keyboard beside it. The row keeps the keyboard's place while
                // the keyboard is hidden, so the results below never move.
                Item {
                    id: typing
                    width: stack.width
                    height: keyboard.implicitHeight

                    TextField {
                        id: field
                        objectName: "field"
                        width: Math.min(stack.width - keyboard.implicitWidth - 40, 1100)
                        focus: true
                        placeholderText: qsTr("Search")
                        Accessible.name: qsTr("Search")
                        // Readable on both fills: navy on the focused cream field, cream on the dim one.
                        placeholderTextColor: activeFocus ? Station.alpha(Station.navy, 0.45)
                                                          : Station.alpha(Station.cream, 0.4)
                        font.family: Station.systemFont
                        font.pixelSize: 32
                        color: activeFocus ? Station.navy : Station.cream
                        leftPadding: 20
                        rightPadding: 20
                        topPadding: 12
                        bottomPadding: 12
                        background: Rectangle {
                            radius: 10
                            color: field.activeFocus ? Station.cream : Qt.rgba(1, 1, 1, 0.1)
                        }
                        onAccepted: root.submit()
                    }

                    // Shown while the field or the keyboard has the focus.
                    SearchKeyboard {
                        id: keyboard
                        objectName: "keyboard"
                        x: field.width + 40
                        visible: field.activeFocus || activeFocus
                        onTyped: (text) => field.insert(field.cursorPosition, text)
                        onErased: {
                            if (field.cursorPosition > 0)
                                field.remove(field.cursorPosition - 1, field.cursorPosition)
                        }
                        onSubmitted: root.submit()
                    }
                }

                Item {
                    id: resultArea
                    width: stack.width
                    height: root.busy ? spinner.height * 1.4 + 20
                          : root.failed ? failure.height
                          : !root.searched ? 0
                          : root.results.count === 0 ? noMatch.height
                          : found.height

                    BusyIndicator {
                        id: spinner
                        x: 20 * 1.4 - 20
                        y: 10
                        visible: root.busy
                        running: root.busy
                        scale: 1.4
                        palette.dark: Station.cream
                    }

                    Column {
                        id: failure
                        width: parent.width
                        spacing: 26
                        visible: root.failed
                        PlainText {
                            objectName: "searchFailure"
                            width: parent.width
                            text: search.error
                            wrapMode: Text.Wrap
                            font.family: Station.systemFont
                            font.pixelSize: Units.fontBodyLarge
                            color: Station.legible(Station.alpha(Station.cream, 0.75))
                        }
                        RentalButton {
                            id: retryButton
                            objectName: "searchTryAgain"
                            text: qsTr("Try again")
                            fontSize: Units.fontBodyLarge
                            visible: root.failed
                            onClicked: {
                                root._focusResults = true
                                search.retry()
                            }
                        }
                    }

                    PlainText {
                        id: noMatch
                        width: parent.width
                        visible: root.searched && root.results.count === 0
                        text: qsTr("No tapes match \u201C%1\u201D. Try a different word.").arg(root.query)
                        wrapMode: Text.Wrap
                        font.family: Station.systemFont
                        font.pixelSize: Units.fontBodyLarge
                        color: Station.legible(Station.alpha(Station.cream, 0.7))
                    }

                    Column {
                        id: found
                        width: parent.width
                        spacing: 34
                        visible: root.showingResults

                        Text {
                            objectName: "foundCount"
                            // the hub's count of every match, also those of pages still coming
                            // A qint64 count, a type Qt 6.4's qmllint does not know
                            text: qsTr("%n tapes found", "", search.total) // qmllint disable type
                            font.family: Station.monoFont
                            font.pixelSize: Units.fontCaption
                            font.weight: Font.DemiBold
                            color: Station.legible(Station.teal)
                        }

                        // The row keeps the screen's side margins; it reaches 12 past them so a
                        // focused box at either end grows without being cut by the clip.
                        FocusSection {
                            x: -12
                            width: parent.width + 24
                            height: 230 * 1.5625 + 60

                            ListView {
                                id: cards
                                objectName: "cards"
                                anchors.fill: parent
                                orientation: ListView.Horizontal
                                spacing: 40
                                leftMargin: 18
                                rightMargin: 18
                                clip: true
                                cacheBuffer: 600
                                keyNavigationEnabled: true
                                highlightMoveDuration: 200
                                highlightRangeMode: ListView.ApplyRange
                                preferredHighlightBegin: 18
                                preferredHighlightEnd: width - 300
                                model: root.showingResults ? root.results : null
                                delegate: SearchResultCard {
                                    required property int index
                                    y: 30
                                    focus: ListView.isCurrentItem
                                    // Qt 6.4's qmllint reads an id from outside a component as unqualified
                                    // qmllint disable unqualified
                                    onActiveFocusChanged: if (activeFocus) cards.currentIndex = index
                                    onChosen: nav.push(tape)
                                    // qmllint enable unqualified
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
