import QtQuick
import QtTest
import Quillbay.Toolkit
import Quillbay.State
import Quillbay.Rental
import RentalTest
import "fixtures.js" as F

// The tape search over the real Store's hub client and RentalHub: what Backspace does while
// typing, where focus goes after a search, and that the results hold still.
Item {
    id: top
    // How long a wait may take before the case fails (never how long it should): a busy
    // two-core machine pauses for seconds now and then.
    readonly property int deadline: 60000
    width: 1920
    height: 1080

    Component { id: searchComponent; TapeSearchView { width: 1920; height: 1080 } }

    TestCase {
        name: "Search"
        when: windowShown

        function init() { RentalHub.reset() }

        function find(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            for (var i = 0; i < item.children.length; ++i) {
                var f = find(item.children[i], name)
                if (f) return f
            }
            return null
        }
        function search() {
            var v = createTemporaryObject(searchComponent, top)
            v.forceActiveFocus()
            tryVerify(function() { return find(v, "field").activeFocus }, deadline)
            return v
        }
        function type(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        function sceneY(item) { return item.mapToItem(null, 0, 0).y }

        function test_backspaceEdits_data() {
            return [
                { tag: "field", text: "zoo", onKeyboard: false, after: "z" },
                { tag: "empty field", text: "", onKeyboard: false, after: "" },
                { tag: "keyboard", text: "zoo", onKeyboard: true, after: "z" },
                { tag: "keyboard, empty field", text: "", onKeyboard: true, after: "" },
            ]
        }
        function test_backspaceEdits(data) {
            var v = search()
            var closes = signalSpy.createObject(v, { target: v, signalName: "dismissRequested" })
            type(data.text)
            if (data.onKeyboard) {
                find(v, "keyboard").forceActiveFocus()
                tryVerify(function() { return find(v, "keyboard").activeFocus }, deadline)
            }
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            compare(find(v, "field").text, data.after)
            compare(closes.count, 0, "Backspace closed the search")
            keyClick(Qt.Key_Escape)
            compare(closes.count, 1, "Escape still goes back")
        }

        function test_submitFocusesFirstResult_data() {
            return [{ tag: "return in the field", fromKeyboard: false },
                    { tag: "the keyboard's Search key", fromKeyboard: true }]
        }
        function test_submitFocusesFirstResult(data) {
            RentalHub.setTapes("", 200, F.page(F.tapes("Tape ", 1, 6)))
            var v = search()
            var field = find(v, "field"), keyboard = find(v, "keyboard"), cards = find(v, "cards")
            type("zo")
            if (data.fromKeyboard) {
                keyboard.forceActiveFocus()
                keyboard.row = 3
                keyboard.column = 2
            }
            keyClick(Qt.Key_Return)
            tryVerify(function() { return cards.currentItem && cards.currentItem.activeFocus }, deadline,
                      "the first result has the focus")
            compare(cards.currentIndex, 0)
            verify(!keyboard.visible)
            // The keyboard's showing does not move the results; they end 60 above the bottom
            // edge or higher.
            var y = sceneY(cards)
            verify(y + cards.height <= top.height - 60, "results reach " + (y + cards.height))
            field.forceActiveFocus()
            verify(keyboard.visible)
            compare(sceneY(cards), y)
        }

        function test_noResultKeepsFocus() {
            var v = search()
            type("zo")
            keyClick(Qt.Key_Return)
            tryVerify(function() { return v.searched }, deadline)
            verify(find(v, "field").activeFocus)
        }

        // The keys are buttons to assistive technology, named by what they type or do.
        function test_keysHaveAccessibleNames() {
            var v = search()
            var keyboard = find(v, "keyboard")
            var names = []
            function walk(item) {
                if (item.Accessible.role === Accessible.Button)
                    names.push(item.Accessible.name)
                for (var i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(keyboard)
            compare(names.length, 13 * 3 + 3)
            compare(names.slice(0, 3), ["a", "b", "c"])
            compare(names.slice(-3), ["Space", "Delete", "Search"])
        }
    }

    Component { id: signalSpy; SignalSpy {} }
}
