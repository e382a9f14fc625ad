import QtQuick
import Qt5Compat.GraphicalEffects

// A single-colour symbolic icon file, tinted.
Item {
    id: root
    property url source
    property real size: 26
    property color color: "white"
    implicitWidth: size
    implicitHeight: size

    Image {
        id: image
        anchors.fill: parent
        source: root.source
        // Qt.size makes a QSizeF, which QML converts to this QSize property
        sourceSize: Qt.size(Math.ceil(root.size * 2), Math.ceil(root.size * 2)) // qmllint disable type
        smooth: true
        visible: false
    }
    ColorOverlay {
        anchors.fill: parent
        source: image
        color: root.color
    }
}
