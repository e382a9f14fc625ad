import QtQuick

// DesignCanvas { LandingView {} }: fills its parent (the window) and shows a 1920 x 1080 design
// canvas scaled uniformly to fit, centred. Screens lay themselves out in design pixels.
// Its children form the base screen layer; full-screen presentations join the canvas above it.
Item {
    id: root
    default property alias content: baseLayer.data
    readonly property alias canvas: canvas
    readonly property alias baseLayer: baseLayer

    Item {
        id: canvas
        width: 1920
        height: 1080
        transformOrigin: Item.TopLeft
        scale: Math.min(root.width / width, root.height / height)
        x: (root.width - width * scale) / 2
        y: (root.height - height * scale) / 2

        FocusScope {
            id: baseLayer
            anchors.fill: parent
            focus: true
            visible: Stage.top === null
        }
    }

    Component.onCompleted: Stage.canvas = canvas
}
