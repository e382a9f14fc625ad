import QtQuick
import Quillbay.Covers
// The bars of a cover's barcode. A narrow rectangle is overrun rather than squeezing bars
// below one point, so the drawing may reach past the right edge.
Item {
    id: root
    property var bars: []
    property real textureScale: 1
    // screen points per unit of this item, when it is drawn scaled
    property real pointScale: 1
    readonly property alias extent: canvas.extent

    BarcodeCanvas {
        id: canvas
        bars: Array.isArray(root.bars) ? root.bars : []
        layoutWidth: root.width
        pointScale: root.pointScale
        width: Math.max(root.width, extent)
        height: root.height
        textureScale: root.textureScale
    }
}
