import QtQuick
import Quillbay.Toolkit
import Quillbay.State
import Quillbay.Setup
// The settings screen, presented from the landing screen by the menu key: behind the
// operator's PIN when there is one; the list of settings, each change written to the user's
// file and in effect at once (hub, language and CEC by starting the program anew); pages for
// the hub, the overscan calibration and diagnostics. Back leaves a page, then the screen.
FocusScope {
    id: root
    signal dismissRequested()
    property bool unlocked: !BoxSettings.pinRequired
    property string page: ""          // "", "hub", "overscan", "diagnostics"
    property string error: ""
    property bool restarting: false
    readonly property var v: BoxSettings.values
    readonly property var markets: Store.status.reelhaven.markets

    function apply(key, value) {
        error = BoxSettings.set(key, value)
        if (error === "" && BoxSettings.needsRestart(key)) {
            restarting = true
            BoxSettings.restart()
        }
    }
    function open(p) {
        page = p
        Qt.callLater(() => { if (pageLoader.item) pageLoader.item.forceActiveFocus() })
    }
    function closePage() {
        const from = page
        page = ""
        Qt.callLater(() => {
            const row = from === "hub" ? hubRow : from === "overscan" ? overscanRow : diagnosticsRow
            row.forceActiveFocus()
        })
    }

    Keys.onPressed: (event) => {
        if (Remote.command(event) === "back" && page !== "") {
            closePage()
            event.accepted = true
        }
    }

    NightGradient { anchors.fill: parent; visible: root.page !== "overscan" }

    Column {
        id: head
        x: 160
        y: 70
        spacing: 8
        visible: root.page !== "overscan"
        StationLabel {
            text: root.page === "diagnostics" ? qsTr("diagnostics") : root.page === "hub" ? qsTr("the hub") : qsTr("settings")
            size: Units.fontLabel
            color: Station.legible(Station.gold)
        }
        PlainText {
            text: root.page === "diagnostics" ? qsTr("What this box knows") : qsTr("QuillbayTV on this box")
            font.pixelSize: Units.fontTitle
            font.weight: Font.Bold
            color: Station.legible(Station.cream)
        }
        Rectangle { width: 420; height: 3; color: Station.copper }
    }

    PinPad {
        anchors.centerIn: parent
        visible: !root.unlocked
        focus: !root.unlocked
        onUnlocked: {
            root.unlocked = true
            // Qt 6.4's qmllint takes Qt.callLater for a property
            Qt.callLater(() => Navigator.focusFirst(list)) // qmllint disable type
        }
    }

    Column {
        id: list
        x: 160
        y: head.y + head.height + 40
        width: root.width - 320
        spacing: 10
        visible: root.unlocked && root.page === ""
        focus: root.unlocked

        SettingRow {
            id: hubRow
            objectName: "row:hub"
            label: qsTr("Hub")
            value: root.v.hub || HubInfo.hostName
            lockedBy: BoxSettings.lockedBy("hub")
            onActivated: if (lockedBy === "") root.open("hub")
        }
        SettingRow {
            objectName: "row:market"
            label: qsTr("Shop opens on")
            value: root.v.market
            // Qt 6.4's qmllint types a JS array as a QVariantList, without Array's methods
            choices: [""].concat(root.markets.map(m => m.slug)) // qmllint disable type
            names: {
                const n = { "": qsTr("All markets") }
                for (const m of root.markets) n[m.slug] = m.name
                return n
            }
            lockedBy: BoxSettings.lockedBy("market")
            onChose: (value) => root.apply("market", value)
        }
        SettingRow {
            objectName: "row:marketLock"
            label: qsTr("Lock the shop on that market")
            value: root.v.marketLock
            choices: ["off", "on"]
            names: ({ off: qsTr("off"), on: qsTr("on") })
            lockedBy: BoxSettings.lockedBy("market-lock")
            onChose: (value) => root.apply("market-lock", value)
        }
        SettingRow {
            objectName: "row:language"
            label: qsTr("Language")
            value: root.v.language.slice(0, 2)
            choices: ["", "en", "es", "fr"]
            names: ({ "": qsTr("the system's"), en: "English", es: "Español", fr: "Français" })
            confirm: true
            lockedBy: BoxSettings.lockedBy("language")
            onChose: (value) => root.apply("language", value)
        }
        SettingRow {
            objectName: "row:captions"
            label: qsTr("Captions until the viewer chooses")
            value: root.v.captions
            choices: ["off", "on"]
            names: ({ off: qsTr("off"), on: qsTr("on") })
            lockedBy: BoxSettings.lockedBy("captions")
            onChose: (value) => root.apply("captions", value)
        }
        SettingRow {
            objectName: "row:contrast"
            label: qsTr("Text contrast")
            value: root.v.contrast
            choices: ["normal", "high"]
            names: ({ normal: qsTr("normal"), high: qsTr("high") })
            lockedBy: BoxSettings.lockedBy("contrast")
            onChose: (value) => root.apply("contrast", value)
        }
        SettingRow {
            objectName: "row:motion"
            label: qsTr("Motion")
            value: root.v.motion
            choices: ["full", "reduced"]
            names: ({ full: qsTr("full"), reduced: qsTr("reduced") })
            lockedBy: BoxSettings.lockedBy("motion")
            onChose: (value) => root.apply("motion", value)
        }
        SettingRow {
            id: overscanRow
            objectName: "row:overscan"
            label: qsTr("Screen edge (overscan)")
            value: qsTr("%1 %").arg(Number(root.v.overscan).toLocaleString(Qt.locale(), "f", 1))
            lockedBy: BoxSettings.lockedBy("overscan")
            onActivated: if (lockedBy === "") root.open("overscan")
        }
        SettingRow {
            objectName: "row:cec"
            label: qsTr("TV remote over HDMI-CEC")
            value: root.v.cec
            choices: ["on", "off"]
            names: ({ off: qsTr("off"), on: qsTr("on") })
            confirm: true
            lockedBy: BoxSettings.lockedBy("cec")
            onChose: (value) => root.apply("cec", value)
        }
        SettingRow {
            id: diagnosticsRow
            objectName: "row:diagnostics"
            label: qsTr("Diagnostics")
            value: ""
            onActivated: root.open("diagnostics")
        }
        SettingRow {
            objectName: "row:quit"
            visible: BoxSettings.canQuit
            label: qsTr("Quit QuillbayTV")
            value: ""
            onActivated: BoxSettings.quit()
        }
    }

    Loader {
        id: pageLoader
        active: root.page !== ""
        x: root.page === "overscan" ? 0 : 160
        y: root.page === "overscan" ? 0 : head.y + head.height + 40
        width: root.page === "overscan" ? root.width : root.width - 320
        height: root.page === "overscan" ? root.height : root.height - y - 110
        sourceComponent: root.page === "hub" ? hubPage : root.page === "overscan" ? overscanPage
                       : root.page === "diagnostics" ? diagnosticsPage : null
    }
    Component {
        id: hubPage
        HubPicker {
            onChosen: (url) => root.apply("hub", url)
        }
    }
    Component {
        id: overscanPage
        // Qt 6.4's qmllint reads an id from outside a component as unqualified
        CalibrationFrame { onFinished: root.closePage() } // qmllint disable unqualified
    }
    Component {
        id: diagnosticsPage
        DiagnosticsPage {}
    }

    PlainText {
        objectName: "settingsMessage"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        x: 160
        width: root.width - 320
        wrapMode: Text.Wrap
        visible: root.page !== "overscan"
        text: root.restarting ? qsTr("Starting anew with the new setting\u2026")
            : root.error !== "" ? root.error
            : root.page === "" ? qsTr("\u25c2 \u25b8 change a setting at once; it is kept in %1.").arg(BoxSettings.userFile) : ""
        font.pixelSize: Units.fontSmall
        color: Station.legible(root.error !== "" ? Station.signalRed : Station.alpha(Station.cream, 0.55))
    }
}
