import QtQuick

// ColorBars { bars: Station.standardBars() }: the studio test pattern, filling its size.
// Top band 70 % of the height: one block per colour; middle band 9 %: the colours reversed at
// 50 % opacity (the background shows through); bottom band 21 %: six fixed dark/white blocks.
// Blocks share each band's width equally with no gaps.
Item {
    id: root
    property var bars: []

    readonly property real topHeight: height * 0.70
    readonly property real middleHeight: height * 0.09
    readonly property var bottomColors: ["#0e1a32", "#f0f0f0", "#2a0e32", "#101010", "#1b1b1b", "#101010"]

    // Block i of n spans [i*w/n, (i+1)*w/n): edges meet exactly, so no seams.
    component Band: Item {
        id: band
        property var colors: []
        property real blockOpacity: 1
        Repeater {
            model: band.colors.length
            Rectangle {
                required property int index
                // Qt 6.4's qmllint reads an id from outside a component as unqualified
                // qmllint disable unqualified
                readonly property int n: band.colors.length
                x: index * band.width / n
                width: (index + 1) * band.width / n - x
                height: band.height
                color: band.colors[index]
                opacity: band.blockOpacity
                // qmllint enable unqualified
            }
        }
    }

    Band {
        width: root.width
        height: root.topHeight
        colors: root.bars || []
    }
    Band {
        y: root.topHeight
        width: root.width
        height: root.middleHeight
        colors: (root.bars || []).slice().reverse()
        blockOpacity: 0.5
    }
    Band {
        y: root.topHeight + root.middleHeight
        width: root.width
        height: root.height - y
        colors: root.bottomColors
    }
}
