import QtQuick
import Quillbay.Toolkit
// OnAirLamp { live: bool }: the studio lamp and its caption. A lamp that comes on screen live
// breathes between a small dim glow and a large bright one (1.1 s each way, for ever); one
// that turns live while already on screen, or any lamp with reduced motion, keeps the steady
// dim glow. While it breathes (`breathing`) a screen may draw the lamp itself over a still
// copy of everything else: it sets lightShownElsewhere, the lamp here (`light`) leaves its
// place empty, and the screen draws a LampLight there with this one's glowPhase.
Row {
    id: root
    property bool live: false
    property bool glow: false
    property bool lightShownElsewhere: false
    // 0: the small dim glow, 1: the large bright one; the breathing animates between them.
    property real glowPhase: glow ? 1 : 0
    readonly property bool breathing: breathing.running
    readonly property alias light: light
    spacing: 14

    LampLight {
        id: light
        anchors.verticalCenter: parent.verticalCenter
        live: root.live
        // Held still while it shows elsewhere: a change here would draw that screen's still
        // picture again.
        glowPhase: root.lightShownElsewhere ? 0 : root.glowPhase
        opacity: root.lightShownElsewhere ? 0 : 1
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

    // The glow shows only live: a lamp that goes dark stops breathing (and stays steady should it
    // come back while on screen).
    onLiveChanged: if (!live && breathing.running) _rest()
    function _rest() {
        breathing.stop()
        root.glowPhase = Qt.binding(() => root.glow ? 1 : 0)
    }

    ScreenTask {
        onStarted: if (root.live && !Station.reducedMotion) { root.glow = true; breathing.restart() }
        onCancelled: root._rest()
    }
}
