import QtQuick
import Quillbay.Toolkit
// The rental screen's header: title row, stock line and the controls row (search and market chips),
// which is one focus section.
Column {
    id: root
    property var markets: []
    property var total: 0
    property var stockCount: 0
    property string selection: ""
    readonly property bool controlsFocused: controls.activeFocus
    signal chose(string slug)
    signal searchRequested()

    spacing: 22
    bottomPadding: 6 + 54
    topPadding: 50

    // Controls row members, left to right.
    function members() {
        const out = [search]
        if (picker.visible) {
            for (let i = 0; i < picker.children.length; ++i) {
                const c = picker.children[i]
                if (c.activeFocusOnTab && c.visible)
                    out.push(c)
            }
        }
        return out
    }
    function focusFirst() { search.forceActiveFocus() }
    function focusNearest(sceneX) {
        let best = search, bestDist = Infinity
        for (const m of members()) {
            const d = Math.abs(m.mapToItem(null, m.width / 2, 0).x - sceneX)
            if (d < bestDist) { bestDist = d; best = m }
        }
        best.forceActiveFocus()
    }

    Item {
        id: titleRow
        width: parent.width
        height: Math.max(brand.height, homeVideo.y + homeVideo.height)
        readonly property real titleBaseline: brand.baselineOffset

        PlainText {
            id: brand
            text: "Reelhaven"
            font.family: Station.systemFont
            font.pixelSize: 76
            font.weight: Font.Black
            color: Station.legible(Station.gold)
        }
        PlainText {
            id: homeVideo
            x: brand.width + 24
            y: titleRow.titleBaseline - baselineOffset
            text: qsTr("HOME VIDEO")
            font.family: Station.monoFont
            font.pixelSize: Units.fontBodyLarge
            font.weight: Font.DemiBold
            font.letterSpacing: 6
            color: Station.legible(Station.teal)
        }
        StationLabel {
            id: hours
            anchors.right: parent.right
            y: titleRow.titleBaseline - label.y - label.baselineOffset
            text: qsTr("open 24 hrs")
            size: Units.fontCaption
            color: Station.legible(Station.alpha(Station.cream, 0.5))
        }
    }

    PlainText {
        objectName: "stockLine"
        width: parent.width
        text: RentalText.stockLine(root.stockCount)
        font.family: Station.systemFont
        font.pixelSize: Units.fontBody
        color: Station.legible(Station.alpha(Station.cream, 0.7))
        wrapMode: Text.Wrap
    }

    FocusScope {
        id: controls
        objectName: "controls"
        readonly property bool focusSection: true
        width: parent.width
        height: Math.max(search.height, picker.height)

        RentalButton {
            id: search
            objectName: "searchButton"
            anchors.verticalCenter: parent.verticalCenter
            focus: true
            text: qsTr("Search the stacks")
            icon: "file:///usr/share/icons/Adwaita/scalable/actions/system-search-symbolic.svg"
            fontSize: Units.fontBody
            extraPadding: 12
            onClicked: root.searchRequested()
        }
        MarketPicker {
            id: picker
            objectName: "marketPicker"
            x: search.width + 20
            anchors.verticalCenter: parent.verticalCenter
            visible: root.markets.length >= 2
            // The chips stand in one line; a catalogue with many markets shrinks the row to fit
            // rather than push chips off the screen.
            transformOrigin: Item.Left
            scale: implicitWidth > 0 ? Math.min(1, (controls.width - x) / implicitWidth) : 1
            markets: root.markets
            total: root.total
            selection: root.selection
            onChose: (slug) => root.chose(slug)
        }

        Keys.onPressed: (event) => {
            const c = Remote.command(event)
            if (c !== "left" && c !== "right")
                return
            event.accepted = true
            const m = root.members()
            let i = -1
            for (let k = 0; k < m.length; ++k)
                if (m[k].activeFocus) i = k
            const j = i + (c === "right" ? 1 : -1)
            if (i >= 0 && j >= 0 && j < m.length)
                m[j].forceActiveFocus()
        }
    }
}
