import QtQuick

// MiniColorBars { bars: [colours] }: one block per colour, left to right, sharing the width
// equally and filling the height.
Item {
    id: root
    property var bars: []
    Repeater {
        model: (root.bars || []).length
        Rectangle {
            required property int index
            x: index * root.width / root.bars.length
            width: (index + 1) * root.width / root.bars.length - x
            height: root.height
            color: root.bars[index]
        }
    }
}
