import QtQuick
import Quillbay.Toolkit
// OnAirLamp { live: bool }: the studio lamp and its caption. A lamp that comes on screen live
// breathes between a small dim glow and a large bright one (1.1 s each way, for ever); one
// that turns live while already on screen, or any lamp with reduced motion, keeps the steady
// dim glow.
Row {
    id: root
    property bool live: false
    property bool glow: false
    // 0: the small dim glow, 1: the large bright one; the breathing animates between them.
    property real glowPhase: glow ? 1 : 0
    spacing: 14

    Item {
        width: 26
        height: 26
        anchors.verticalCenter: parent.verticalCenter

        // The glow: drawn once at its largest (blur 18) and scaled down to the small one.
        RadialGlow {
            readonly property real blur: 6 + 12 * root.glowPhase
            anchors.centerIn: parent
            width: 26 + 2.4 * 18
            height: width
            core: 13 / (width / 2)
            visible: root.live
            color: Station.signalRed
            scale: (26 + 2.4 * blur) / width
            opacity: 0.3 + 0.6 * root.glowPhase
        }
        Rectangle {
            id: dot
            anchors.fill: parent
            radius: 13
            color: root.live ? Station.signalRed : Station.ink
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -1
            radius: 14
            color: "transparent"
            border.color: Station.alpha(Station.paper, 0.35)
            border.width: 2
        }
    }

    PlainText {
        anchors.verticalCenter: parent.verticalCenter
        text: root.live ? qsTr("ON AIR") : qsTr("OFF AIR")
        font.family: Station.monoFont
        font.pixelSize: Units.fontLabel
        font.weight: Font.DemiBold
        font.letterSpacing: 3
        color: Station.legible(root.live ? Station.signalRed : Station.alpha(Station.paper, 0.4))
    }

    SequentialAnimation {
        id: breathing
        loops: Animation.Infinite
        NumberAnimation { target: root; property: "glowPhase"; from: 0; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root; property: "glowPhase"; from: 1; to: 0; duration: 1100; easing.type: Easing.InOutQuad }
    }

    ScreenTask {
        onStarted: if (root.live && !Station.reducedMotion) { root.glow = true; breathing.restart() }
        onCancelled: { breathing.stop(); root.glowPhase = Qt.binding(() => root.glow ? 1 : 0) }
    }
}
