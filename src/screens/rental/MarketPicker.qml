import QtQuick
// The market chips: "All markets", then one chip per market in the hub's order. selection is
// the chosen slug (empty for all markets); choosing a chip emits chose(slug) and the holder
// writes it through to the Store, which reloads.
Row {
    id: root
    property var markets: []
    property var total: 0
    property string selection: ""
    signal chose(string slug)

    spacing: 14

    function choose(slug) {
        if (slug !== selection)
            chose(slug)
    }

    MarketChip {
        objectName: "chip:"
        label: "All markets"
        count: root.total
        chosen: root.selection === ""
        onClicked: root.choose("")
    }
    Repeater {
        model: ShopText.list(root.markets)
        MarketChip {
            required property var modelData
            readonly property string slug: ShopText.str(modelData ? modelData.slug : "")
            objectName: "chip:" + slug
            label: ShopText.shortName(modelData ? modelData.name : "")
            count: modelData ? modelData.tapes : 0
            chosen: root.selection === slug
            onClicked: root.choose(slug)
        }
    }
}
