import QtQuick

// DoorCard { background: Component { VeneerBackground {} }; border: colour; <content> }
// The 620 x 620 door frame: the background (given radius 24 when it has a radius property, so
// the card is clipped to its rounded corners), the content inset 36 on every side, and a
// rounded border of width 3 centred on the edge, of which the card's clip keeps the inner half.
Item {
    id: root
    property Component background
    property color border: "transparent"
    default property alias content: contentArea.data
    readonly property alias contentArea: contentArea

    implicitWidth: 620
    implicitHeight: 620
    width: 620
    height: 620

    Loader {
        anchors.fill: parent
        sourceComponent: root.background
        // Any item may come in; only one with a radius gets it
        onLoaded: if (item.radius !== undefined) item.radius = 24 // qmllint disable type
    }
    Item {
        id: contentArea
        anchors.fill: parent
        anchors.margins: 36
    }
    Rectangle {
        anchors.fill: parent
        radius: 24
        color: "transparent"
        border.color: root.border
        border.width: 1.5
    }
}
