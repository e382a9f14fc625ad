import QtQuick
import Quillbay.Toolkit
// One market chip: label and tape count on a capsule, gold when chosen.
FocusScope {
    id: root
    property string label
    property var count: 0
    property bool chosen: false
    readonly property bool isFocused: activeFocus
    readonly property real focusScale: 1.1
    readonly property real ringOffset: 5
    // how far the focused chip, ring included, reaches past each side of its box
    readonly property real focusReach: width * (focusScale - 1) / 2 + ringOffset * focusScale
    signal clicked()

    activeFocusOnTab: true
    implicitWidth: row.implicitWidth + 2 * 22
    implicitHeight: row.implicitHeight + 2 * 12
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: clicked()

    property bool _pressed: false
    onActiveFocusChanged: if (!activeFocus) _pressed = false
    Keys.onPressed: (event) => {
        if (Remote.command(event) !== "select")
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            _pressed = true
    }
    Keys.onReleased: (event) => {
        if (Remote.command(event) !== "select" || event.isAutoRepeat)
            return
        event.accepted = true
        if (_pressed) {
            _pressed = false
            root.clicked()
        }
    }
    TapHandler { onTapped: { root.forceActiveFocus(); root.clicked() } }

    readonly property color ink: chosen ? Station.navy : Station.cream

    Item {
        id: face
        anchors.fill: parent
        scale: root.isFocused ? (root._pressed ? 1.03 : root.focusScale) : 1
        Behavior on scale { enabled: !Station.reducedMotion; NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

        // Focus ring, outside the chip's own outline.
        Rectangle {
            objectName: "ring"
            anchors.fill: parent
            anchors.margins: -root.ringOffset
            radius: height / 2
            color: "transparent"
            border.width: 3
            border.color: Station.cream
            visible: root.isFocused
        }
        Rectangle {
            objectName: "fill"
            anchors.fill: parent
            radius: height / 2
            color: root.chosen ? Station.gold : Station.navyLight
        }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 10
            PlainText {
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                font.family: Station.systemFont
                font.pixelSize: Units.fontCaption
                color: Station.legible(root.ink)
            }
            PlainText {
                objectName: "count"
                anchors.verticalCenter: parent.verticalCenter
                text: RentalText.integer(root.count)
                font.family: Station.monoFont
                font.pixelSize: Units.fontLabel
                font.weight: Font.DemiBold
                color: Station.legible(root.ink)
                opacity: 0.7
            }
        }
        // Outline centred on the capsule's edge.
        Rectangle {
            x: -0.5
            y: -0.5
            width: parent.width + 1
            height: parent.height + 1
            radius: height / 2
            color: "transparent"
            border.width: 1
            border.color: Station.alpha(Station.cream, 0.2)
        }
    }
}
