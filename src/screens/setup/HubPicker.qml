import QtQuick
import Quillbay.Toolkit
import Quillbay.Rental
import Quillbay.Setup
// HubPicker { onChosen: (url) => ... }: choosing the box's hub. The hubs announced on the
// local network, each with its name and address, and "Type an address" with the on-screen
// keyboard; the note on where a private CA's file goes. Choosing one checks it (its status
// fetched, its certificate verified) and says what failed; chosen(url) only for a hub that
// answered.
FocusScope {
    id: root
    signal chosen(string url)
    property bool typing: false
    property string typed: ""

    HubFinder { id: finder; active: root.visible }

    // Back from the keyboard goes back to the list, keeping what was typed.
    Keys.onPressed: (event) => {
        if (root.typing && Remote.command(event) === "back") {
            root.typing = false
            event.accepted = true
            Qt.callLater(() => Navigator.focusFirst(list))
        }
    }
    HubCheck {
        id: check
        onFinished: (ok) => { if (ok) root.chosen(check.url) }
    }

    Column {
        id: list
        width: parent.width
        spacing: 18
        visible: !root.typing

        StationLabel {
            text: qsTr("hubs on this network")
            size: Units.fontLabel
            color: Station.legible(Station.gold)
        }
        PlainText {
            objectName: "finderState"
            visible: finder.hubs.length === 0
            text: finder.state === "noDaemon" ? qsTr("This box can't look for hubs: the Avahi daemon isn't running. Type the hub's address instead.")
                : finder.state === "failed" ? qsTr("Looking for hubs on this network failed. Type the hub's address instead.")
                : qsTr("Looking for hubs on this network\u2026")
            width: parent.width
            wrapMode: Text.Wrap
            font.pixelSize: Units.fontCaption
            color: Station.legible(Station.alpha(Station.cream, 0.7))
        }
        Repeater {
            model: finder.hubs
            SettingRow {
                required property foundHub modelData
                objectName: "hub:" + modelData.name
                // Qt 6.4's qmllint reads an id from outside a component as unqualified
                // qmllint disable unqualified
                width: list.width
                label: modelData.name
                value: modelData.address
                onActivated: check.check(modelData.url)
                // qmllint enable unqualified
            }
        }
        SettingRow {
            objectName: "typeAddress"
            width: list.width
            label: qsTr("Type an address")
            value: root.typed
            onActivated: { root.typing = true; keyboard.forceActiveFocus() }
        }
    }

    Column {
        width: parent.width
        spacing: 20
        visible: root.typing
        StationLabel {
            text: qsTr("the hub's address")
            size: Units.fontLabel
            color: Station.legible(Station.gold)
        }
        Rectangle {
            width: parent.width
            height: 72
            radius: 12
            color: Station.alpha(Station.ink, 0.6)
            border.color: Station.alpha(Station.cream, 0.3)
            border.width: 2
            PlainText {
                objectName: "addressField"
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: root.typed !== "" ? root.typed + "\u258f" : qsTr("hub.example.org or 10.0.0.5:8443")
                font.family: Station.monoFont
                font.pixelSize: Units.fontLead
                color: Station.legible(root.typed !== "" ? Station.cream : Station.alpha(Station.cream, 0.45))
            }
        }
        SearchKeyboard {
            id: keyboard
            symbols: "1234567890.:-"
            submitLabel: qsTr("Check")
            onTyped: (t) => root.typed = (root.typed + t).slice(0, 200)
            onErased: root.typed = root.typed.slice(0, -1)
            onSubmitted: check.check(root.typed)
        }
    }

    Column {
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: 12
        PlainText {
            objectName: "checkMessage"
            width: parent.width
            visible: check.message !== ""
            text: check.message
            wrapMode: Text.Wrap
            font.pixelSize: Units.fontBodyLarge
            color: Station.legible(check.busy ? Station.alpha(Station.cream, 0.7) : check.ok ? Station.teal : Station.signalRed)
        }
        PlainText {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("A hub with a certificate of its own CA: put the CA's file (.pem or .crt) in %1/ on this box, and it is trusted from the next start.")
                  .arg("/etc/quillbay")
            font.pixelSize: Units.fontSmall
            color: Station.legible(Station.alpha(Station.cream, 0.55))
        }
    }
}
