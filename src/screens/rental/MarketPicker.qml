import QtQuick
import Quillbay.Toolkit
// The market chips: "All markets", then one chip per market in the hub's order. selection is
// the chosen slug (empty for all markets); choosing a chip, the chosen one too, emits
// chose(slug) and the holder decides: a new slug goes to the Store, which reloads.
// The chips stand far enough apart that a focused one (grown, with its ring) touches no other.
Row {
    id: root
    property var markets: []
    property var total: 0
    property string selection: ""
    signal chose(string slug)

    spacing: Math.max(14, _reach + 8)
    // How far the widest chip reaches past its edge while focused.
    readonly property real _reach: {
        let r = 0
        for (let i = 0; i < children.length; ++i)
            if (children[i].focusReach !== undefined)
                r = Math.max(r, children[i].focusReach)
        return r
    }

    function choose(slug) { chose(slug) }
    // the "All markets" chip
    readonly property Item allChip: all

    MarketChip {
        id: all
        objectName: "chip:"
        label: qsTr("All markets")
        visible: !HubInfo.marketLock   // the operator locked the rental screen on one market
        count: root.total
        chosen: root.selection === ""
        onClicked: root.choose("")
    }
    Repeater {
        model: RentalText.list(root.markets)
        MarketChip {
            required property var modelData
            readonly property string slug: RentalText.str(modelData ? modelData.slug : "")
            objectName: "chip:" + slug
            label: RentalText.shortName(modelData ? modelData.name : "")
            count: modelData ? modelData.tapes : 0
            // Qt 6.4's qmllint reads an id from outside a component as unqualified
            // qmllint disable unqualified
            chosen: root.selection === slug
            onClicked: root.choose(slug)
            // qmllint enable unqualified
        }
    }
}
