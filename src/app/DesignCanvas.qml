import QtQuick

// DesignCanvas { LandingView {} }: fills its parent (the window) and shows a 1920 x 1080 design
// canvas scaled uniformly to fit, centred. Screens lay themselves out in design pixels.
// Its children form the base screen layer; full-screen presentations join the canvas above it.
// inset: the fraction of the width and of the height kept clear on each edge, for TVs that
// crop the picture (the title-safe area); the canvas fits inside what is left.
Item {
    id: root
    default property alias content: baseLayer.data
    readonly property alias canvas: canvas
    readonly property alias baseLayer: baseLayer
    property real inset: 0

    Item {
        id: canvas
        width: 1920
        height: 1080
        transformOrigin: Item.TopLeft
        scale: Math.min(root.width * (1 - 2 * root.inset) / width, root.height * (1 - 2 * root.inset) / height)
        x: (root.width - width * scale) / 2
        y: (root.height - height * scale) / 2

        FocusScope {
            id: baseLayer
            anchors.fill: parent
            focus: true
            visible: Stage.top === null
        }
    }

    Binding { target: Stage; property: "canvasScale"; value: canvas.scale > 0 ? canvas.scale : 1 }
    Component.onCompleted: Stage.canvas = canvas
}
