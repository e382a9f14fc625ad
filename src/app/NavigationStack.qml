import QtQuick
import Quillbay.Toolkit
// NavigationStack: a stack of tape pages over a root view.
//
//   NavigationStack { id: nav; anchors.fill: parent; onDismissRequested: root.dismissRequested()
//       page: Component { TapeDetailView {} } // made for each pushed tape, given `tape`
//       ShelfContent {}                       // the root view (shown while path is empty)
//   }
//   nav.push(tape)                            // shows a page { tape: tape }
//
// path: the list of tapes (assignable; pages follow it). Back pops the top page; back on an
// empty path emits dismissRequested() and leaves the key unaccepted, so a presentation holding
// the stack closes too. Popping returns focus to where it was before the push.
FocusScope {
    id: root
    property var path: []
    // The page for one tape; it must have a `tape` property.
    property Component page
    readonly property int depth: path.length
    readonly property Item currentPage: _pages.length > 0 ? _pages[_pages.length - 1].page : null
    default property alias rootContent: base.data
    signal dismissRequested()

    function push(tape) { path = path.concat([tape]) }
    function pop() {
        if (path.length > 0)
            path = path.slice(0, path.length - 1)
    }

    property var _pages: []   // [{ page, key, memo }] in path order

    FocusScope {
        id: base
        anchors.fill: parent
        focus: root._pages.length === 0
        visible: root._pages.length === 0
    }
    Item {
        id: pageLayer
        anchors.fill: parent
    }

    Component { id: memoComponent; QtObject { property Item saved } }

    function _key(tape) { return tape && tape.id !== undefined ? String(tape.id) : JSON.stringify(tape) }

    onPathChanged: _sync()

    function _sync() {
        const want = path || []
        const have = _pages.slice()
        let keep = 0
        while (keep < have.length && keep < want.length && have[keep].key === _key(want[keep]))
            ++keep
        let restore = null
        for (let i = have.length - 1; i >= keep; --i) {
            restore = have[i].memo.saved
            have[i].page.visible = false
            have[i].page.destroy()
            have[i].memo.destroy()
        }
        const pages = have.slice(0, keep)
        let pushed = false
        for (let i = keep; i < want.length; ++i) {
            const memo = memoComponent.createObject(root, { saved: root.Window.window ? root.Window.window.activeFocusItem : null })
            const page = root.page.createObject(pageLayer, { tape: want[i] })
            page.anchors.fill = pageLayer
            pages.push({ page: page, key: _key(want[i]), memo: memo })
            pushed = true
        }
        for (let i = 0; i < pages.length; ++i)
            pages[i].page.visible = i === pages.length - 1
        _pages = pages
        if (pushed) {
            pages[pages.length - 1].page.forceActiveFocus()
            Qt.callLater(_settleFocus)
        } else if (restore && restore.visible) {
            restore.forceActiveFocus()
        } else if (pages.length > 0) {
            pages[pages.length - 1].page.forceActiveFocus()
            Qt.callLater(_settleFocus)
        } else {
            base.forceActiveFocus()
            Qt.callLater(_settleFocus)
        }
    }

    function _settleFocus() {
        const top = currentPage || base
        if (!Navigator.hasFocusWithin(top))
            Navigator.focusFirst(top)
    }

    Keys.onPressed: (event) => {
        if (Remote.command(event) !== "back")
            return
        if (path.length > 0) {
            event.accepted = true
            Qt.callLater(pop)
        } else {
            dismissRequested()
        }
    }
}
