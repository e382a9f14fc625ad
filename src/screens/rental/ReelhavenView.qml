import QtQuick
import QtQuick.Controls.Basic as Basic
import Quillbay.Toolkit
import Quillbay.State
import Quillbay.Tape
// The rental screen: shelves of boxes for the chosen market, or a status panel while there are
// none. Shows what the Store holds; its loading actions are "Try again" and choosing the chosen
// market chip again after a failure. Boxes push their tape onto the navigation stack; the
// search button presents the tape search.
FocusScope {
    id: root
    signal dismissRequested()

    property alias searching: searchPresentation.presented
    property alias path: nav.path

    readonly property bool hasShelves: Store.shelves.count > 0
    readonly property bool loading: Store.isLoading
    readonly property string errorText: Store.lastError
    readonly property catalogSummary reelhaven: Store.status.reelhaven
    // With the operator's market lock the rental screen shows its one market and no other chip.
    readonly property var markets: HubInfo.marketLock
        // A list of records, which Qt 6.4's qmllint reads without Array's methods
        ? reelhaven.markets.filter(m => m.slug === HubInfo.market) // qmllint disable type
        : reelhaven.markets
    // The market setting is where the rental screen opens.
    Component.onCompleted: if (HubInfo.market !== "" && Store.market !== HubInfo.market) Store.market = HubInfo.market

    readonly property alias shelvesView: shelves
    readonly property alias panel: panel

    NavigationStack {
        id: nav
        page: Component { TapeDetailView {} }
        anchors.fill: parent
        focus: true
        onDismissRequested: root.dismissRequested()

        NightGradient { anchors.fill: parent }

        ListView {
            id: shelves
            objectName: "shelves"
            anchors.fill: parent
            visible: root.hasShelves
            focus: root.hasShelves
            model: Store.shelves
            spacing: 54
            interactive: false
            keyNavigationEnabled: false
            cacheBuffer: 640
            currentIndex: -1
            // Keeps the focused shelf on screen as focus moves down and up.
            highlight: Item {}
            highlightFollowsCurrentItem: true
            highlightRangeMode: ListView.ApplyRange
            preferredHighlightBegin: 40
            preferredHighlightEnd: height - 40
            highlightMoveDuration: 240
            highlightMoveVelocity: -1

            Basic.ScrollBar.vertical: Basic.ScrollBar {
                policy: Basic.ScrollBar.AlwaysOn
                palette.mid: Station.alpha(Station.cream, 0.35)
                palette.dark: Station.alpha(Station.cream, 0.6)
            }

            NumberAnimation {
                id: scrollAnimation
                target: shelves
                property: "contentY"
                duration: 240
                easing.type: Easing.OutCubic
                onFinished: if (root._settle) {
                    const settle = root._settle
                    root._settle = null
                    settle()
                }
            }

            // Qt 6.4's qmllint reads an id from outside a component as unqualified; Store.marketTapeCount is a qint64,
            // which it does not know
            // qmllint disable unqualified type
            header: RentalHeader {
                x: 70
                width: shelves.width - 140
                markets: root.markets
                total: root.reelhaven.tapes
                stockCount: Store.marketTapeCount
                selection: Store.market
                onChose: (slug) => root.choose(slug)
                onSearchRequested: root.searching = true
                onControlsFocusedChanged: if (controlsFocused) {
                    root._inControls = true
                    root.scrollToTop()
                }
            }
            // qmllint enable unqualified type

            // Qt 6.4's qmllint reads an id from outside a component as unqualified
            // qmllint disable unqualified
            delegate: ShelfRow {
                required property int index
                x: 70
                width: shelves.width - 140
                opacity: root._shelvesShown ? 1 : 0
                onCardsReadyChanged: root.revealShelves()
                onPicked: (tape) => nav.push(tape)
                onActiveFocusChanged: if (activeFocus) {
                    shelves.currentIndex = index
                    // The last shelf brings the footer up with it; nothing else can reach it.
                    if (index === shelves.count - 1)
                        Qt.callLater(root.scrollToEnd)
                }
            }
            // qmllint enable unqualified

            footer: Column {
                x: 70
                // Qt 6.4's qmllint reads an id from outside a component as unqualified
                width: shelves.width - 140 // qmllint disable unqualified
                topPadding: 54 + 20
                bottomPadding: 50
                spacing: 8
                PlainText {
                    width: parent.width
                    text: qsTr("Be kind, rewind — the public record keeps rolling after the credits.")
                    font.family: Station.systemFont
                    font.pixelSize: Units.fontSmall
                    color: Station.legible(Station.alpha(Station.cream, 0.55))
                    wrapMode: Text.Wrap
                }
                StationLabel {
                    text: qsTr("no late fees · the night clerk never closes the till")
                    size: 18
                    color: Station.legible(Station.alpha(Station.teal, 0.9))
                }
            }

            Keys.onPressed: (event) => {
                const c = Remote.command(event)
                if (c === "up" || c === "down") {
                    root.moveVertically(c === "down")
                    event.accepted = true
                } else if (c === "left" || c === "right") {
                    // Ends of a shelf or of the controls row: focus stays where it is.
                    event.accepted = true
                }
            }
        }

        StatusPanel {
            id: panel
            anchors.fill: parent
            visible: !root.hasShelves
            focus: !root.hasShelves
            loading: root.loading
            failed: root.errorText.length > 0
            message: failed ? root.errorText : qsTr("No tapes on the shelf for this view.")
            markets: root.markets
            // A qint64 field, a type Qt 6.4's qmllint does not know
            total: root.reelhaven.tapes // qmllint disable type
            selection: Store.market
            onRetry: {
                root._askedForShelves = true
                Store.refresh()
            }
            onChose: (slug) => {
                root._askedForShelves = true
                root.choose(slug)
            }
        }
    }

    // Shelves from earlier while the hub can't be reached: one quiet line over the bottom edge.
    PlainText {
        objectName: "offlineNote"
        anchors { right: parent.right; bottom: parent.bottom; rightMargin: 60; bottomMargin: 24 }
        visible: root.hasShelves && text.length > 0
        text: Store.offlineNote
        font.family: Station.systemFont
        font.pixelSize: Units.fontSmall
        color: Station.legible(Station.alpha(Station.cream, 0.7))
    }

    // Frame timings for the benchmark (QUILLBAY_FRAME_LOG); does nothing otherwise.
    FrameLog {}

    FullScreenPresentation {
        id: searchPresentation
        TapeSearchView {}
    }

    // A reload (a market chip) rebuilds the rows, and the list hands focus to its first row;
    // focus belongs where the viewer left it, on the controls.
    property bool _inControls: false
    property Item _lastControl: null
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.window.activeFocusItem
            if (item && shelves.headerItem && root.within(shelves.headerItem, item))
                root._lastControl = item
        }
    }
    Connections {
        target: Store.shelves
        function onModelReset() {
            root._shelvesShown = false
            // Qt 6.4's qmllint takes Qt.callLater for a property
            Qt.callLater(root.restoreControls) // qmllint disable type
        }
    }

    // The boxes are built between frames. Until those of every shelf on screen are there the
    // shelves stay transparent (the header shows at once), so each heading appears with its boxes.
    property bool _shelvesShown: false
    function revealShelves() {
        if (_shelvesShown)
            return
        for (let i = 0; i < shelves.count; ++i) {
            const row = shelves.itemAtIndex(i)
            if (!row) {
                if (i === 0)
                    return   // not laid out yet
                break        // beyond the screen and the cache
            }
            if (row.y - shelves.contentY >= shelves.height)
                break
            if (!row.cardsReady)
                return
        }
        _shelvesShown = true
    }
    function restoreControls() {
        if (_inControls && hasShelves && nav.depth === 0 && _lastControl && _lastControl.visible
                && !_lastControl.activeFocus)
            _lastControl.forceActiveFocus()
    }

    // A new market reloads; the chosen one again retries when its load failed.
    function choose(slug) {
        if (Store.market !== slug)
            Store.market = slug
        else if (errorText.length > 0 && !loading)
            Store.refresh()
    }

    function focusedSceneX() {
        const w = root.Window.window
        const item = w ? w.activeFocusItem : null
        if (!item)
            return root.width / 2
        return item.mapToItem(null, item.width / 2, 0).x
    }

    // The shelf holding focus (the list's current index can run ahead of focus).
    function focusedRow() {
        for (let i = 0; i < shelves.count; ++i) {
            const row = shelves.itemAtIndex(i)
            if (row && row.activeFocus)
                return i
        }
        return -1
    }

    function rowAt(i) {
        let row = shelves.itemAtIndex(i)
        if (!row) {
            shelves.positionViewAtIndex(i, ListView.Contain)
            row = shelves.itemAtIndex(i)
        }
        return row
    }

    // Up and down go to the nearest box of the neighbouring shelf; above the first shelf lies
    // the controls row, entered as one group.
    function moveVertically(down) {
        const header = shelves.headerItem as RentalHeader
        const x = focusedSceneX()
        const inControls = header && header.controlsFocused
        if (inControls) {
            if (!down || shelves.count === 0)
                return
            const first = rowAt(0)
            if (first) {
                _inControls = false
                first.focusNearest(x)
            }
            return
        }
        const from = focusedRow()
        if (from < 0)
            return
        const to = from + (down ? 1 : -1)
        if (to < 0) {
            if (header)
                header.focusNearest(x)
            return
        }
        if (to >= shelves.count)
            return
        const row = rowAt(to)
        if (row)
            row.focusNearest(x)
    }

    // The ends are reckoned from the list's extent rather than by jumping the view there and
    // back: a jump builds every shelf at the far end at once, in the frame of the key, only to
    // throw them away again. Where the scroll comes to rest the view is set there exactly.
    function scrollToTop() {
        shelves.currentIndex = -1
        scrollTo(shelves.originY, shelves.positionViewAtBeginning)
    }

    function scrollToEnd() {
        scrollTo(Math.max(shelves.originY, shelves.originY + shelves.contentHeight - shelves.height),
                 shelves.positionViewAtEnd)
    }

    property var _settle: null
    function scrollTo(to, settle) {
        const from = shelves.contentY
        if (Math.abs(to - from) < 0.5) {
            settle()
            return
        }
        _settle = settle
        scrollAnimation.from = from
        scrollAnimation.to = to
        scrollAnimation.restart()
    }

    function onShelf(item) {
        for (let it = item; it; it = it.parent)
            if (it.objectName === "strip")
                return true
        return false
    }

    function within(ancestor, item) {
        for (let it = item; it; it = it.parent)
            if (it === ancestor)
                return true
        return false
    }

    // When the shown layer swaps (shelves arrive, or a reload leaves none) the focused item may
    // have gone with the old layer: give focus to the new layer's first control. Shelves that
    // come back by themselves (the Store's own retry) take it to their first box instead: a
    // press the viewer makes next was meant for the panel, never for a control they didn't
    // choose. A load the viewer asked for from the panel that fails anew puts it on "Try again".
    property bool _askedForShelves: false
    property bool _failedBefore: false
    function settleFocus(fresh) {
        if (nav.depth > 0 || !root.activeFocus)
            return
        const w = root.Window.window
        const item = w ? w.activeFocusItem : null
        const layer = root.hasShelves ? shelves : panel
        // on a shelf focus may rest in a box still being built
        if (!fresh && item && item.visible && (item.activeFocusOnTab || onShelf(item)) && within(layer, item))
            return
        if (root.hasShelves) {
            if (fresh === "byItself" && focusFirstBox())
                return
            if (shelves.headerItem)
                (shelves.headerItem as RentalHeader).focusFirst()
        } else {
            panel.focusButton()
        }
    }
    function focusFirstBox() {
        const first = rowAt(0)
        if (!first || !first.focusNearest(0))
            return false
        _inControls = false
        shelves.currentIndex = 0
        return true
    }
    function settleFresh() { settleFocus(true) }
    function settleKeep() { settleFocus(false) }
    function settleSwap() {
        // a recovery: shelves after a failure, from a load nobody asked for
        const byItself = hasShelves && !_askedForShelves && _failedBefore
        _askedForShelves = false
        settleFocus(byItself ? "byItself" : true)
    }
    property bool _shown: false
    // Qt 6.4's qmllint takes Qt.callLater for a property
    onHasShelvesChanged: Qt.callLater(settleSwap) // qmllint disable type
    onLoadingChanged: {
        if (loading) {
            _failedBefore = errorText.length > 0
            return
        }
        if (!hasShelves)
            _askedForShelves = false
        // Qt 6.4's qmllint takes Qt.callLater for a property
        Qt.callLater(settleKeep) // qmllint disable type
    }
    // A failure new to the panel (a market chosen on it, say) puts focus on "Try again".
    onErrorTextChanged: if (errorText.length > 0 && !hasShelves && root.activeFocus && nav.depth === 0)
        // Qt 6.4's qmllint takes Qt.callLater for a property
        Qt.callLater(panel.focusButton) // qmllint disable type
    // First focus lands on the first control, wherever the list put it.
    onActiveFocusChanged: if (activeFocus) {
        // Qt 6.4's qmllint takes Qt.callLater for a property
        Qt.callLater(_shown ? settleKeep : settleFresh) // qmllint disable type
        _shown = true
    }
}
