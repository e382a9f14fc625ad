import QtQuick
import Qt5Compat.GraphicalEffects

// RoundedClip { radius: 18; <children> }: clips its children to a rounded rectangle of its
// own size. Draws them through one offscreen layer, so keep it to small areas.
Item {
    id: root
    property real radius: 0
    default property alias content: inner.data

    Item {
        id: inner
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: root.width
                height: root.height
                radius: root.radius
            }
        }
    }
}
