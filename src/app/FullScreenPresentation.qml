import QtQuick
import Quillbay.Toolkit
// FullScreenPresentation: a screen shown over everything, bound to a flag.
//
//   property alias showNews: news.presented      // the screen-local flag
//   FullScreenPresentation { id: news; NewsView {} }
//
// or, keeping a flag of your own:  presented: showNews; onDismissed: showNews = false
// or, with the content loaded only when first presented:  source: "NewsView.qml"
//
// While `presented` is true the content (created anew at every presentation) covers the whole
// canvas and takes focus. The back command (when the content leaves it unaccepted) or the
// content's dismissRequested() signal dismisses it: dismissed() is emitted and `presented`
// becomes false, and focus returns to the item that had it before. `item` is the content.
FocusScope {
    id: root
    property bool presented: false
    default property Component content
    property url source
    readonly property Item item: loader.item as Item
    readonly property bool focusBarrier: true
    signal dismissed()

    property Item _savedFocus: null
    property bool _open: false
    property bool _ready: false

    function dismiss() {
        if (!presented)
            return
        dismissed()
        if (presented)
            presented = false
    }

    visible: _open && Stage.top === root
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    // Qt 6.4's qmllint takes Qt.callLater for a property
    onPresentedChanged: if (_ready) presented ? _show() : Qt.callLater(_hide) // qmllint disable type

    function _show() {
        if (_open)
            return
        const w = Window.window
        _savedFocus = w ? w.activeFocusItem : null
        _open = true
        Stage.push(root)
        forceActiveFocus()
        // Qt 6.4's qmllint takes Qt.callLater for a property
        Qt.callLater(_settleFocus) // qmllint disable type
    }

    // Unloading waits for the key event that asked for it to finish travelling.
    function _hide() {
        if (presented || !_open)
            return
        Stage.remove(root)
        _open = false
        const saved = _savedFocus
        _savedFocus = null
        if (saved && saved.visible)
            saved.forceActiveFocus()
        else if (Stage.top)
            Navigator.focusFirst(Stage.top)
        else if (Stage.canvas)
            Navigator.focusFirst(Stage.canvas)
    }

    function _settleFocus() {
        if (_open && !Navigator.hasFocusWithin(root))
            Navigator.focusFirst(root)
    }

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        active: root._open
        source: root.source
        sourceComponent: String(root.source) === "" ? root.content : undefined
        onLoaded: item.focus = true
    }

    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        function onDismissRequested() { root.dismiss() }
    }

    Keys.onPressed: (event) => {
        const c = Remote.command(event)
        if (c === "back") {
            root.dismiss()
            event.accepted = true
        } else if (Remote.isArrow(c)) {
            Navigator.move(root, c)
            event.accepted = true
        }
    }

    Component.onCompleted: {
        _ready = true
        if (Stage.canvas)
            parent = Stage.canvas
        if (presented)
            _show()
    }
    Component.onDestruction: Stage.remove(root)
    // The canvas may finish after us: join it when it registers.
    Connections {
        target: Stage
        function onCanvasChanged() {
            if (Stage.canvas && root.parent !== Stage.canvas)
                root.parent = Stage.canvas
        }
    }
}
