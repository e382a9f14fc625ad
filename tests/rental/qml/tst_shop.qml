import QtQuick
import QtTest
import Quillbay.Toolkit
import Quillbay.Rental
import "fixtures.js" as F

// The shop screen against a stand-in Store: which layer shows, texts, chips, shelves, keys.
Item {
    id: top
    width: 1920
    height: 1080

    // Screens read the Store as `store`; this one is driven by the tests.
    QtObject {
        id: store
        property var shelves: []
        property bool isLoading: false
        property string lastError: ""
        property string market: ""
        property var marketTapeCount: 0
        property var status: ({ reelhaven: { tapes: 0, markets: [] } })
        property var tapeMap: ({})
        property int refreshCalls: 0
        property int marketWrites: 0
        onMarketChanged: marketWrites++
        function tapeById(id) { return tapeMap[id] || ({}) }
        function refresh() { refreshCalls++ }
    }

    Component { id: shopComponent; ReelhavenView { width: 1920; height: 1080 } }

    function reset() {
        store.shelves = []
        store.isLoading = false
        store.lastError = ""
        store.market = ""
        store.marketTapeCount = 0
        store.status = { reelhaven: { tapes: 0, markets: [] } }
        store.tapeMap = {}
        store.refreshCalls = 0
        store.marketWrites = 0
    }

    function fill(shelves, markets) {
        store.tapeMap = F.tapesFor(shelves)
        store.status = { reelhaven: { tapes: 42, markets: markets || [] } }
        store.shelves = shelves
    }

    TestCase {
        name: "Shop"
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
            tryVerify(function() { return s.shelvesView.itemAtIndex(i) !== null }, 2000, "shelf row " + i)
            return s.shelvesView.itemAtIndex(i)
        }
        function shop() {
            var s = createTemporaryObject(shopComponent, top)
            s.forceActiveFocus()
            return s
        }

        function test_panelStates_data() {
            return [
                { tag: "loading", loading: true, error: "", spinner: true, message: null, button: false },
                { tag: "empty", loading: false, error: "", spinner: false,
                  message: "No tapes on the shelf for this view.", button: true },
                { tag: "error", loading: false, error: "The hub answered 503.", spinner: false,
                  message: "The hub answered 503.", button: true },
            ]
        }
        function test_panelStates(data) {
            store.isLoading = data.loading
            store.lastError = data.error
            var s = shop()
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
                tryVerify(function() { return find(s.panel, "tryAgain").activeFocus })
                keyClick(Qt.Key_Return)
                compare(store.refreshCalls, 1)
            }
            // Neither search nor chips exist on the panel.
            compare(find(s.panel, "searchButton"), null)
        }

        function test_layerFollowsStore() {
            store.isLoading = true
            var s = shop()
            verify(shown(s.panel))
            fill([F.shelf("Staff Picks", [{ id: 1 }, { id: 2 }])])
            // A reload in progress with shelves on screen keeps the shelves and no spinner.
            verify(shown(s.shelvesView))
            verify(!shown(s.panel))
            store.isLoading = false
            store.shelves = []
            verify(shown(s.panel))
            compare(find(s.panel, "message").text, "No tapes on the shelf for this view.")
            tryVerify(function() { return find(s.panel, "tryAgain").activeFocus })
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
            store.marketTapeCount = data.count
            fill([F.shelf("Staff Picks", [{ id: 1 }])], data.markets)
            var s = shop()
            var header = s.shelvesView.headerItem
            compare(find(header, "stockLine").text, String(data.count) + " tapes in stock — pull one off the shelf and push it into the set. Every tape here plays on this television.")
            compare(shown(find(header, "searchButton")), true)
            compare(shown(find(header, "marketPicker")), data.picker)
        }

        function chipFill(header, slug) { return find(find(header, "chip:" + slug), "fill").color }

        function test_marketChips() {
            var markets = [{ slug: "springfield", name: "Springfield, IL", tapes: 30 },
                           { slug: "shelby", name: "Shelbyville", tapes: 0 }]
            fill([F.shelf("Staff Picks", [{ id: 1 }])], markets)
            var s = shop()
            var header = s.shelvesView.headerItem
            compare(find(find(header, "chip:"), "label").text, "All markets")
            compare(find(find(header, "chip:"), "count").text, "42")
            compare(find(find(header, "chip:springfield"), "label").text, "Springfield")
            compare(find(find(header, "chip:shelby"), "label").text, "Shelbyville")
            compare(find(find(header, "chip:shelby"), "count").text, "0")
            compare(chipFill(header, ""), Station.gold)
            compare(chipFill(header, "springfield"), Station.navyLight)

            // Right from search walks the chips; select writes the market through.
            tryVerify(function() { return find(header, "searchButton").activeFocus })
            keyClick(Qt.Key_Right)
            verify(find(header, "chip:").activeFocus)
            keyClick(Qt.Key_Return)
            compare(store.marketWrites, 0, "choosing the chosen chip reloads nothing")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            compare(store.market, "springfield")
            compare(store.marketWrites, 1)
            compare(chipFill(header, "springfield"), Station.gold)
            compare(chipFill(header, ""), Station.navyLight)
            // The reload rebuilds the shelves; focus stays on the chip.
            fill([F.shelf("Procedurals", [{ id: 5 }, { id: 6 }])], markets)
            wait(50)
            verify(find(header, "chip:springfield").activeFocus, "focus left the chosen chip")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            verify(find(header, "chip:shelby").activeFocus, "right stops at the last chip")

            // A slug the catalogue no longer lists: nothing is gold.
            store.market = "gone"
            compare(chipFill(header, ""), Station.navyLight)
            compare(chipFill(header, "springfield"), Station.navyLight)
            compare(chipFill(header, "shelby"), Station.navyLight)
        }

        function test_shelfRows() {
            var a = F.shelf("Staff Picks", [{ id: 1 }], "Harbor Commission", "")
            var b = F.shelf("Procedurals", [{ id: 2 }, { id: 3 }, { id: 2 }, { id: 4 }],
                            "Harbor Commission · City Council +3 more", "2019–2021")
            store.status = { reelhaven: { tapes: 4, markets: [] } }
            store.tapeMap = F.tapesFor([a, b], [3])
            store.tapeMap[2] = { id: 2, title: "the later tape 2" }
            store.shelves = [a, b]
            var s = shop()
            var row0 = row(s, 0), row1 = row(s, 1)
            compare(find(row0, "shelfName").text, "Staff Picks")
            compare(find(row0, "badgeText").text, "1")
            compare(find(row0, "caption").text, "Harbor Commission")
            compare(row0.strip.count, 1)
            compare(find(row1, "caption").text, "Harbor Commission · City Council +3 more · 2019–2021")
            // Badge counts every cover; the cover without a tape gets no card.
            compare(find(row1, "badgeText").text, "4")
            compare(row1.strip.count, 3)
            compare(row1.cards[0].tape.title, "the later tape 2")
            compare(row1.cards[1].tape.title, "the later tape 2")
            compare(row1.cards[2].cover.id, 4)
        }

        function test_hubTextIsPlain() {
            var markets = [{ slug: "a", name: "<b>Springfield</b>, IL", tapes: 1 },
                           { slug: "b", name: "<img src='x'>", tapes: 2 }]
            fill([F.shelf("<i>Staff</i> Picks", [{ id: 1 }], "<u>Harbor</u>", "")], markets)
            store.lastError = ""
            var s = shop()
            var r = row(s, 0), header = s.shelvesView.headerItem
            var texts = [find(r, "shelfName"), find(r, "caption"),
                         find(find(header, "chip:a"), "label"), find(find(header, "chip:b"), "label")]
            var want = ["<i>Staff</i> Picks", "<u>Harbor</u>", "<b>Springfield</b>", "<img src='x'>"]
            for (var i = 0; i < texts.length; ++i) {
                compare(texts[i].text, want[i])
                compare(texts[i].textFormat, Text.PlainText)
            }
        }

        function test_keysAcrossShelves() {
            fill([F.shelf("Staff Picks", F.ids(100, 12)), F.shelf("Procedurals", F.ids(200, 3)),
                  F.shelf("Money on the Table", F.ids(300, 12))])
            var s = shop()
            var header = s.shelvesView.headerItem
            tryVerify(function() { return find(header, "searchButton").activeFocus })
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
            tryVerify(function() { return row0.strip.contentX > 0 })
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
            verify(row0.strip.activeFocus)
            keyClick(Qt.Key_Up)
            verify(find(header, "controls").activeFocus)
            keyClick(Qt.Key_Up)
            verify(find(header, "controls").activeFocus)
        }

        function test_selectPushesTape() {
            fill([F.shelf("Staff Picks", F.ids(100, 3))])
            var s = shop()
            tryVerify(function() { return find(s.shelvesView.headerItem, "searchButton").activeFocus })
            var strip = row(s, 0).strip
            // Keys go where focus is once the boxes have loaded, not before.
            tryVerify(function() { return strip.currentItem && strip.currentItem.ready })
            keyClick(Qt.Key_Down)
            tryVerify(function() { return strip.activeFocus })
            keyClick(Qt.Key_Right)
            tryVerify(function() { return strip.currentIndex === 1 && strip.currentItem.ready
                                          && strip.currentItem.activeFocus })
            keyClick(Qt.Key_Return)
            tryCompare(s.path, "length", 1)
            compare(s.path[0].id, 101)
            keyClick(Qt.Key_Escape)
            tryCompare(s.path, "length", 0)
            tryVerify(function() { return s.shelvesView.itemAtIndex(0).strip.activeFocus })
            compare(s.shelvesView.itemAtIndex(0).currentIndex, 1)
        }

        function test_searchPresents() {
            fill([F.shelf("Staff Picks", F.ids(100, 3))])
            var s = shop()
            tryVerify(function() { return find(s.shelvesView.headerItem, "searchButton").activeFocus })
            keyClick(Qt.Key_Return)
            verify(s.searching)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !s.searching })
            tryVerify(function() { return find(s.shelvesView.headerItem, "searchButton").activeFocus })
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
            compare(ShopText.shortName(data.name), data.want)
        }
    }
}
