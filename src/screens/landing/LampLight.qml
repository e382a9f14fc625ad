import QtQuick
import Quillbay.Toolkit
// LampLight { live: bool; glowPhase: 0..1 }: the studio lamp itself, 26 x 26: the red dot with
// its rim and, when live, its glow (drawn beyond the 26 x 26), from the small dim glow at
// glowPhase 0 to the large bright one at 1.
Item {
    id: root
    property bool live: false
    property real glowPhase: 0
    width: 26
    height: 26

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
