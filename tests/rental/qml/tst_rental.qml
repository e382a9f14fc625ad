import QtQuick
import QtTest
import Quillbay.Toolkit
import Quillbay.State
import Quillbay.Rental
import RentalTest
import "fixtures.js" as F

// The rental screen over the real Store, loading from a loopback hub: which layer shows, texts,
// chips, shelves, keys.
Item {
    id: top
    // How long a wait may take before the case fails (never how long it should): a busy
    // two-core machine pauses for seconds now and then.
    readonly property int deadline: 60000
    width: 1920
    height: 1080

    Component { id: rentalComponent; ReelhavenView { width: 1920; height: 1080 } }
    QtObject { id: checked; property Item view: null }

    // Waits for the Store to finish a refresh.
    function load() {
        Store.refresh()
        testCase.tryCompare(Store, "isLoading", false, deadline)
    }

    // An empty catalogue, every market, no error.
    function reset() {
        RentalHub.reset()
        Store.market = ""
        load()
        RentalHub.reset()
    }

    function fill(items, markets, total) {
        RentalHub.setStatus(200, F.status(total === undefined ? 42 : total, markets))
        RentalHub.setTapes("", 200, F.page(items))
        load()
    }

    TestCase {
        id: testCase
        name: "Rental"
        when: windowShown

        function init() { reset() }

        function find(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            var kids = item.children
            for (var i = 0; i < kids.length; ++i) {
                var f = find(kids[i], name)
                if (f) return f
            }
            if (item.contentItem && item.contentItem !== item && item.contentItem.parent !== item) {
                var g = find(item.contentItem, name)
                if (g) return g
            }
            return null
        }
        function shown(item) {
            for (var it = item; it; it = it.parent)
                if (!it.visible) return false
            return true
        }
        function row(s, i) {
            tryVerify(function() { return s.shelvesView.itemAtIndex(i) !== null }, deadline, "shelf row " + i)
            return s.shelvesView.itemAtIndex(i)
        }
        // The rental screen as a viewer first sees it: its shelves laid out, when there are any.
        function rental() {
            var s = createTemporaryObject(rentalComponent, top)
            s.forceActiveFocus()
            if (Store.shelves.count > 0)
                row(s, 0)
            return s
        }

        function test_panelStates_data() {
            return [
                { tag: "loading", loading: true, error: false, spinner: true, message: null, button: false },
                { tag: "empty", loading: false, error: false, spinner: false,
                  message: "No tapes on the shelf for this view.", button: true },
                { tag: "error", loading: false, error: true, spinner: false,
                  message: "The hub answered 503.", button: true },
            ]
        }
        function test_panelStates(data) {
            if (data.error) {
                RentalHub.setStatus(503, {})
                RentalHub.setTapes("", 503, {})
                load()
            }
            if (data.loading) {
                RentalHub.hold()
                Store.refresh()
            }
            var s = rental()
            verify(shown(s.panel))
            verify(!shown(s.shelvesView))
            compare(shown(find(s.panel, "spinner")), data.spinner)
            compare(shown(find(s.panel, "loadingText")), data.spinner)
            compare(find(s.panel, "loadingText").text, "Checking the shelves…")
            compare(shown(find(s.panel, "tryAgain")), data.button)
            if (data.message !== null) {
                compare(find(s.panel, "message").text, data.message)
                verify(shown(find(s.panel, "message")))
            } else {
                verify(!shown(find(s.panel, "message")))
            }
            if (data.button) {
                tryVerify(function() { return find(s.panel, "tryAgain").activeFocus }, deadline)
                var before = RentalHub.count("/api/tv/status")
                keyClick(Qt.Key_Return)
                verify(Store.isLoading, "try again refreshes")
                tryCompare(Store, "isLoading", false, deadline)
                compare(RentalHub.count("/api/tv/status"), before + 1)
            }
            // The search button belongs to the shelves' header alone.
            compare(find(s.panel, "searchButton"), null)
            RentalHub.release()
            tryCompare(Store, "isLoading", false, deadline)
        }

        function test_layerFollowsStore() {
            fill([F.tape(1, "Tape 1"), F.tape(2, "Tape 2")])
            var s = rental()
            verify(shown(s.shelvesView))
            // A reload in progress with shelves on screen keeps the shelves and no spinner.
            RentalHub.hold()
            Store.refresh()
            verify(Store.isLoading)
            verify(shown(s.shelvesView))
            verify(!shown(s.panel))
            // It brings an empty page: the panel, its button focused.
            RentalHub.setTapes("", 200, F.page([]))
            RentalHub.release()
            tryCompare(Store, "isLoading", false, deadline)
            verify(shown(s.panel))
            compare(find(s.panel, "message").text, "No tapes on the shelf for this view.")
            tryVerify(function() { return find(s.panel, "tryAgain").activeFocus }, deadline)
        }

        function test_stockLineAndPicker_data() {
            var two = [{ slug: "springfield", name: "Springfield, IL", tapes: 30 },
                       { slug: "shelby", name: "Shelbyville", tapes: 0 }]
            return [
                { tag: "no markets", markets: [], count: 0, picker: false },
                { tag: "one market", markets: [two[0]], count: 1234567, picker: false },
                { tag: "two markets", markets: two, count: 30, picker: true },
            ]
        }
        function test_stockLineAndPicker(data) {
            fill([F.tape(1, "Tape 1")], data.markets, data.count)
            var s = rental()
            var header = s.shelvesView.headerItem
            compare(find(header, "stockLine").text, String(data.count) + " tapes in stock — pull one off the shelf and push it into the set. Every tape here plays on this television.")
            compare(shown(find(header, "searchButton")), true)
            compare(shown(find(header, "marketPicker")), data.picker)
        }

        function chipFill(header, slug) { return find(find(header, "chip:" + slug), "fill").color }

        function test_marketChips() {
            var markets = [{ slug: "springfield", name: "Springfield, IL", tapes: 30 },
                           { slug: "shelby", name: "Shelbyville", tapes: 0 }]
            fill([F.tape(1, "Tape 1")], markets)
            RentalHub.setTapes("springfield", 200, F.page(F.tapes("Committee ", 5, 2)))
            var s = rental()
            var header = s.shelvesView.headerItem
            compare(find(find(header, "chip:"), "label").text, "All markets")
            compare(find(find(header, "chip:"), "count").text, "42")
            compare(find(find(header, "chip:springfield"), "label").text, "Springfield")
            compare(find(find(header, "chip:shelby"), "label").text, "Shelbyville")
            compare(find(find(header, "chip:shelby"), "count").text, "0")
            compare(chipFill(header, ""), Station.gold)
            compare(chipFill(header, "springfield"), Station.navyLight)

            // Right from search walks the chips; select writes the market through.
            tryVerify(function() { return find(header, "searchButton").activeFocus }, deadline)
            var loads = RentalHub.count("/api/tv/tapes")
            keyClick(Qt.Key_Right)
            verify(find(header, "chip:").activeFocus)
            keyClick(Qt.Key_Return)
            compare(Store.market, "")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            compare(Store.market, "springfield")
            compare(chipFill(header, "springfield"), Station.gold)
            compare(chipFill(header, ""), Station.navyLight)
            // The market's tapes rebuild the shelves; focus stays on the chip.
            tryVerify(function() { return find(row(s, 0), "shelfName").text === "Procedurals" }, deadline)
            compare(RentalHub.count("/api/tv/tapes"), loads + 1, "choosing the chosen chip reloads nothing")
            compare(RentalHub.count("/api/tv/tapes?page=1&per_page=200&market=springfield"), 1)
            wait(50)
            verify(find(header, "chip:springfield").activeFocus, "focus left the chosen chip")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            verify(find(header, "chip:shelby").activeFocus, "right stops at the last chip")

            // A slug the catalogue no longer lists: nothing is gold.
            Store.market = "gone"
            compare(chipFill(header, ""), Station.navyLight)
            compare(chipFill(header, "springfield"), Station.navyLight)
            compare(chipFill(header, "shelby"), Station.navyLight)
        }

        readonly property var twoMarkets: [{ slug: "springfield", name: "Springfield, IL", tapes: 30 },
                                            { slug: "shelby", name: "Shelbyville", tapes: 0 }]

        // A market without tapes: the panel keeps the picker, "All markets" focused, and that
        // way out works now and after the rental screen is left and entered again.
        function test_emptyMarketHasAWayOut() {
            fill([F.tape(1, "Tape 1")], twoMarkets)
            RentalHub.setTapes("shelby", 200, F.page([]))
            var s = rental()
            Store.market = "shelby"
            tryVerify(function() { return shown(s.panel) }, deadline)
            compare(find(s.panel, "message").text, "No tapes on the shelf for this view.")
            var picker = find(s.panel, "panelPicker")
            verify(shown(picker))
            compare(chipFill(picker, "shelby"), Station.gold)
            tryVerify(function() { return find(picker, "chip:").activeFocus }, deadline, "All markets focused")
            // Every chip and "Try again" can be reached from there.
            verify(Navigator.move(s, "right"))
            verify(find(picker, "chip:springfield").activeFocus)
            verify(Navigator.move(s, "down"))
            verify(find(s.panel, "tryAgain").activeFocus)
            verify(Navigator.move(s, "up"))
            verify(find(picker, "chip:").activeFocus || find(picker, "chip:springfield").activeFocus)
            find(picker, "chip:").forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(Store.market, "")
            tryVerify(function() { return shown(s.shelvesView) }, deadline)

            Store.market = "shelby"
            tryCompare(Store.shelves, "count", 0, deadline)
            s.destroy()
            var again = rental()
            tryVerify(function() { return find(again.panel, "chip:").activeFocus }, deadline, "All markets focused on re-entry")
        }

        // A failed load of a newly chosen market: no stale shelves, the error and the new chip on
        // the panel; choosing that chip again retries.
        function test_failedMarketLoad() {
            fill([F.tape(1, "Tape 1")], twoMarkets)
            RentalHub.setTapes("springfield", 503, {})
            var s = rental()
            var header = s.shelvesView.headerItem
            tryVerify(function() { return find(header, "searchButton").activeFocus }, deadline)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            compare(Store.market, "springfield")
            tryVerify(function() { return shown(s.panel) }, deadline)
            verify(!shown(s.shelvesView))
            compare(find(s.panel, "message").text, "The hub answered 503.")
            var picker = find(s.panel, "panelPicker")
            compare(chipFill(picker, "springfield"), Station.gold)
            tryVerify(function() { return find(s.panel, "tryAgain").activeFocus }, deadline)

            RentalHub.setTapes("springfield", 200, F.page(F.tapes("Committee ", 5, 2)))
            find(picker, "chip:springfield").forceActiveFocus()
            keyClick(Qt.Key_Return)   // choosing the failed chip again retries
            tryVerify(function() { return shown(s.shelvesView) }, deadline, "the retried market's shelves")
            compare(find(row(s, 0), "shelfName").text, "Procedurals")
            compare(Store.lastError, "")
        }

        // A focused chip, grown and ringed, stays clear of its neighbours.
        function test_focusedChipLeavesRoom() {
            fill([F.tape(1, "Tape 1")], [{ slug: "a", name: "North Haverbrook Harbour District", tapes: 123456 },
                                         { slug: "b", name: "Ogdenville", tapes: 7 },
                                         { slug: "c", name: "Capital City Metropolitan Area", tapes: 88 }], 123551)
            var s = rental()
            var header = s.shelvesView.headerItem
            var slugs = ["", "a", "b", "c"]
            function rect(item) {
                var p = item.mapToItem(null, 0, 0), q = item.mapToItem(null, item.width, item.height)
                return { left: p.x, right: q.x }
            }
            for (var i = 0; i < slugs.length; ++i) {
                var chip = find(header, "chip:" + slugs[i])
                chip.forceActiveFocus()
                tryCompare(find(chip, "ring").parent, "scale", 1.1, deadline)
                var ring = rect(find(chip, "ring"))
                if (i > 0)
                    verify(rect(find(header, "chip:" + slugs[i - 1])).right <= ring.left - 4,
                           "chip " + slugs[i] + " touches the one before")
                if (i + 1 < slugs.length)
                    verify(ring.right + 4 <= rect(find(header, "chip:" + slugs[i + 1])).left,
                           "chip " + slugs[i] + " touches the one after")
            }
        }

        // No frame shows a shelf on screen without the boxes that fit across it.
        function test_shelvesShowWithTheirBoxes() {
            fill(F.tapes("Tape ", 100, 12).concat(F.tapes("Committee ", 200, 12), F.tapes("Budget ", 300, 12)))
            var bad = [], frames = 0
            var check = function() {
                if (!checked.view)
                    return
                ++frames
                var v = checked.view.shelvesView
                for (var i = 0; i < v.count; ++i) {
                    var r = v.itemAtIndex(i)
                    if (!r || r.y - v.contentY >= v.height || r.opacity === 0 || !shown(r))
                        continue
                    for (var k = 0; k < r.strip.count; ++k) {
                        var slot = r.strip.itemAtIndex(k)
                        if (slot && slot.x - r.strip.contentX < r.strip.width && !slot.ready)
                            bad.push("shelf " + i + " box " + k)
                    }
                }
            }
            top.Window.window.frameSwapped.connect(check)
            checked.view = createTemporaryObject(rentalComponent, top)
            tryVerify(function() { return checked.view.shelvesView.count === 3
                                          && checked.view.shelvesView.itemAtIndex(0)
                                          && checked.view.shelvesView.itemAtIndex(0).opacity === 1 }, deadline)
            // And again when a reload rebuilds them.
            Store.refresh()
            tryCompare(Store, "isLoading", false, deadline)
            tryVerify(function() { return checked.view.shelvesView.itemAtIndex(0)
                                          && checked.view.shelvesView.itemAtIndex(0).opacity === 1 }, deadline)
            wait(100)
            top.Window.window.frameSwapped.disconnect(check)
            checked.view = null
            verify(frames > 0, "no frames seen")
            compare(bad, [])
        }

        function test_shelfRows() {
            // A shelf of one undated tape, and a shelf of four boxes where id 2 comes twice.
            fill([F.tape(1, "Night Watch", "Harbor Guild", null),
                  F.tape(2, "Harbor Committee", "Harbor Committee", "2019-05-01"),
                  F.tape(3, "City Committee", "City Committee"),
                  F.tape(2, "Parks Committee", "Parks Committee"),
                  F.tape(4, "Water Committee", "Water Committee")], [], 5)
            var s = rental()
            var row0 = row(s, 0), row1 = row(s, 1)
            compare(s.shelvesView.count, 2)
            compare(find(row0, "shelfName").text, "Staff Picks")
            compare(find(row0, "badgeText").text, "1")
            compare(find(row0, "caption").text, "Harbor Guild")
            compare(row0.strip.count, 1)
            compare(find(row1, "shelfName").text, "Procedurals")
            compare(find(row1, "caption").text, "Harbor Committee · City Committee +2 more · 2019–2021")
            compare(find(row1, "badgeText").text, "4")
            compare(row1.strip.count, 4)
            // Each box shows its own cover and opens the tape its id names: the later one.
            tryVerify(function() { return row1.strip.itemAtIndex(2) !== null }, deadline)
            compare(row1.strip.itemAtIndex(0).cover.title, "Harbor Committee")
            compare(row1.strip.itemAtIndex(0).tape.title, "Parks Committee")
            compare(row1.strip.itemAtIndex(2).tape.title, "Parks Committee")
            compare(row1.strip.itemAtIndex(1).tape.id, 3)
        }

        function test_hubTextIsPlain() {
            var markets = [{ slug: "a", name: "<b>Springfield</b>, IL", tapes: 1 },
                           { slug: "b", name: "<img src='x'>", tapes: 2 }]
            fill([F.tape(1, "<i>Night</i> Watch", "<u>Harbor</u>", null)], markets)
            var s = rental()
            var r = row(s, 0), header = s.shelvesView.headerItem
            var texts = [find(r, "shelfName"), find(r, "caption"),
                         find(find(header, "chip:a"), "label"), find(find(header, "chip:b"), "label")]
            var want = ["Staff Picks", "<u>Harbor</u>", "<b>Springfield</b>", "<img src='x'>"]
            for (var i = 0; i < texts.length; ++i) {
                compare(texts[i].text, want[i])
                compare(texts[i].textFormat, Text.PlainText)
            }
        }

        function test_keysAcrossShelves() {
            fill(F.tapes("Tape ", 100, 12).concat(F.tapes("Committee ", 200, 3), F.tapes("Budget ", 300, 12)))
            var s = rental()
            var header = s.shelvesView.headerItem
            tryVerify(function() { return find(header, "searchButton").activeFocus }, deadline)
            keyClick(Qt.Key_Down)
            var row0 = row(s, 0)
            verify(row0.strip.activeFocus)
            compare(row0.currentIndex, 0)
            // Left at the start stays; right walks and scrolls the strip.
            keyClick(Qt.Key_Left)
            compare(row0.currentIndex, 0)
            for (var i = 0; i < 11; ++i)
                keyClick(Qt.Key_Right)
            compare(row0.currentIndex, 11)
            keyClick(Qt.Key_Right)
            compare(row0.currentIndex, 11, "right at the end stays on the shelf")
            tryVerify(function() { return row0.strip.contentX > 0 }, deadline)
            wait(300)
            // Down from far right lands on the nearest (last) box of the short shelf.
            keyClick(Qt.Key_Down)
            var row1 = row(s, 1)
            verify(row1.strip.activeFocus)
            compare(row1.currentIndex, 2)
            // Down again: the nearest box to that one on the third shelf.
            keyClick(Qt.Key_Down)
            var row2 = row(s, 2)
            verify(row2.strip.activeFocus)
            compare(row2.currentIndex, 2)
            keyClick(Qt.Key_Down)
            verify(row2.strip.activeFocus, "down from the last shelf stays")
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            // Rows scrolled out of the list are dropped: ask for the first one again.
            verify(row(s, 0).strip.activeFocus)
            keyClick(Qt.Key_Up)
            verify(find(header, "controls").activeFocus)
            keyClick(Qt.Key_Up)
            verify(find(header, "controls").activeFocus)
        }

        // Down to the last shelf the list comes to rest at its very end, the footer in view.
        function test_endOfTheList() {
            var prefixes = ["Study ", "Planning ", "Budget ", "Commission ", "Committee ", "Board ", "Council "]
            var items = []
            for (var p = 0; p < prefixes.length; ++p)
                items = items.concat(F.tapes(prefixes[p], 100 * (p + 1), 4))
            fill(items)
            var s = rental()
            var v = s.shelvesView
            tryVerify(function() { return find(v.headerItem, "searchButton").activeFocus }, deadline)
            verify(v.count >= 6, "shelves " + v.count)
            for (var i = 0; i < v.count; ++i) {
                keyClick(Qt.Key_Down)
                tryVerify(function() { return row(s, i).strip.activeFocus }, deadline, "shelf " + i)
            }
            var end = function() { return v.originY + v.contentHeight - v.height }
            tryVerify(function() { return !v.moving && Math.abs(v.contentY - end()) < 1 }, deadline,
                      "at rest at the end")
            var footer = v.footerItem
            verify(footer.y + footer.height - v.contentY <= v.height + 1, "the footer in view")
        }

        function test_selectPushesTape() {
            fill(F.tapes("Tape ", 100, 3))
            var s = rental()
            tryVerify(function() { return find(s.shelvesView.headerItem, "searchButton").activeFocus }, deadline)
            var strip = row(s, 0).strip
            // Keys go where focus is once the boxes have loaded, not before.
            tryVerify(function() { return strip.currentItem && strip.currentItem.ready }, deadline)
            keyClick(Qt.Key_Down)
            tryVerify(function() { return strip.activeFocus }, deadline)
            keyClick(Qt.Key_Right)
            tryVerify(function() { return strip.currentIndex === 1 && strip.currentItem.ready
                                          && strip.currentItem.activeFocus }, deadline)
            keyClick(Qt.Key_Return)
            tryCompare(s.path, "length", 1, deadline)
            compare(s.path[0].id, 101)
            keyClick(Qt.Key_Escape)
            tryCompare(s.path, "length", 0, deadline)
            tryVerify(function() { return s.shelvesView.itemAtIndex(0).strip.activeFocus }, deadline)
            compare(s.shelvesView.itemAtIndex(0).currentIndex, 1)
        }

        function test_searchPresents() {
            fill(F.tapes("Tape ", 100, 3))
            var s = rental()
            tryVerify(function() { return find(s.shelvesView.headerItem, "searchButton").activeFocus }, deadline)
            keyClick(Qt.Key_Return)
            verify(s.searching)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !s.searching }, deadline)
            tryVerify(function() { return find(s.shelvesView.headerItem, "searchButton").activeFocus }, deadline)
        }

        function test_shortName_data() {
            return [
                { tag: "city, state", name: "Springfield, IL", want: "Springfield" },
                { tag: "no comma", name: "Shelbyville", want: "Shelbyville" },
                { tag: "leading comma", name: ",North Haverbrook", want: "North Haverbrook" },
                { tag: "only commas", name: ",,", want: ",," },
                { tag: "empty", name: "", want: "" },
                { tag: "blanks kept", name: " Ogdenville , OR", want: " Ogdenville " },
            ]
        }
        function test_shortName(data) {
            compare(RentalText.shortName(data.name), data.want)
        }
    }
}
