import QtQuick
import QtQuick.Controls.Basic as Basic
import Quillbay.Toolkit
import Quillbay.Covers
import Quillbay.State
import Quillbay.Tape
// The full-screen tape player, presented by the tape detail page.
// tape: the tape; cover: its cover as shown, for the information panel (derived from the tape when
// not given); startAt: seconds to start from (resume position or 0). Back, stop, or "Back to the
// shelves", asks to be dismissed.
FocusScope {
    id: root
    property tape tape
    property cover cover
    property real startAt: 0
    property string failure: ""
    signal dismissRequested()

    readonly property url streamURL: TapeFormat.streamURL(tape)
    readonly property bool hasCopy: String(streamURL) !== ""
    readonly property var metadata: TapeFormat.metadata(cover.title !== "" ? cover : TapeFormat.cover(tape))

    // What assistive technology says while the picture has focus: the tape and its subtitle.
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Playing %1").arg(tape.title)
    Accessible.description: (metadata.find(m => m.key === "subtitle") || {}).value || ""
    Accessible.focusable: true
    Accessible.focused: activeFocus

    // Closes the player first: its observers go before it pauses, so no report follows. The
    // picture leaves in a frame of its own (black is quick to draw) before the page behind is
    // drawn again, so it never stands frozen while that frame is made.
    property bool closing: false
    function close() {
        if (closing)
            return
        closing = true
        const playing = container.item !== null
        // The container is loaded by URL, untyped, so that the player plugin loads late.
        if (playing)
            container.item.close() // qmllint disable type
        if (playing && root.Window.window && root.Window.window.visible) {
            blackSynced.enabled = true
            lateFrame.start()
        } else {
            dismissRequested()
        }
    }
    function _dismiss() {
        blackSynced.enabled = blackShown.enabled = false
        lateFrame.stop()
        dismissRequested()
    }
    // Signals from the render thread arrive in order: the swap after the sync that took the
    // black frame is the one that shows it.
    Connections {
        id: blackSynced
        target: root.Window.window
        enabled: false
        function onAfterSynchronizing() { blackSynced.enabled = false; blackShown.enabled = true }
    }
    Connections {
        id: blackShown
        target: root.Window.window
        enabled: false
        function onFrameSwapped() { root._dismiss() }
    }
    Timer { id: lateFrame; interval: 200; onTriggered: root._dismiss() }

    // Under a picture it would only be drawn over.
    Rectangle {
        anchors.fill: parent
        color: "black"
        // The container is loaded by URL, untyped, so that the player plugin loads late.
        visible: root.closing || !(container.item && container.item.player.playing) // qmllint disable type
        z: root.closing ? 1 : 0
    }

    // From the first frame until the first picture: the tape's title and a busy sign, so a slow
    // stream never looks like a dead screen.
    // The container is loaded by URL, untyped, so that the player plugin loads late.
    readonly property bool loading: hasCopy && failure === "" && !closing
                                    && !(container.item && container.item.player.pictureShown) // qmllint disable type
    Column {
        objectName: "loadingCard"
        anchors.centerIn: parent
        width: parent.width - 400
        spacing: 30
        visible: root.loading
        z: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Loading %1").arg(title.text)

        PlainText {
            id: title
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: (root.metadata.find(m => m.key === "title") || {}).value || root.tape.title
            visible: text !== ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: Station.systemFont
            font.pixelSize: Units.fontTitle
            font.weight: Font.Bold
            color: Station.legible(Station.cream)
        }
        Basic.BusyIndicator {
            Accessible.ignored: true   // the card's name says it
            anchors.horizontalCenter: parent.horizontalCenter
            running: root.loading
            scale: 1.6
            palette.dark: Station.cream
        }
        PlainText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Loading the tape\u2026")
            font.family: Station.systemFont
            font.pixelSize: Units.fontBodyLarge
            color: Station.legible(Station.alpha(Station.paper, 0.75))
        }
    }

    // PlayerContainer is loaded by URL, its settings given as initial properties (it reads them
    // once, when made): the player plugin, and libmpv with it, loads with the first tape played.
    Loader {
        id: container
        anchors.fill: parent
        focus: root.hasCopy && root.failure === ""
        function follow() {
            if (!root.hasCopy)
                setSource("")
            else if (!item)
                setSource("PlayerContainer.qml", { url: root.streamURL, startAt: root.startAt,
                                                   metadata: root.metadata })
        }
        Component.onCompleted: follow()
    }
    Connections {
        target: root
        function onHasCopyChanged() { container.follow() }
    }
    Connections {
        target: container.item
        // The tape's id is a qint64, a type Qt 6.4's qmllint does not know
        function onProgress(seconds) { ViewerChoices.saveResume(root.tape.id, seconds) } // qmllint disable type
        function onFinished() { ViewerChoices.clearResume(root.tape.id) } // qmllint disable type
        function onDurationKnown(seconds) { ViewerChoices.saveDuration(root.tape.id, seconds) } // qmllint disable type
        function onFailure(message) { root.failure = message }
    }

    Loader {
        anchors.fill: parent
        active: !root.hasCopy || root.failure !== ""
        focus: active
        // Qt 6.4's qmllint reads an id from outside a component as unqualified
        // qmllint disable unqualified
        sourceComponent: TrackingCard {
            message: root.hasCopy ? root.failure : qsTr("This tape has no playable copy on the shelf.")
            focus: true
            onCloseRequested: root.close()
        }
        // qmllint enable unqualified
    }

    Keys.onPressed: (event) => {
        const c = Remote.command(event)
        if (c === "back" || c === "stop") {
            event.accepted = true
            root.close()
        }
    }
}
