pragma Singleton
import QtQuick

// Station: the shared look.
//   Palette by name: navy, navyLight, gold, cream, teal, walnutDark, walnut, olive, copper,
//   paper, ink, signalRed (opaque sRGB).
//   nightGradient: a vertical Gradient, navy at the top to (5, 7, 15) at the bottom
//     (Rectangle { gradient: Station.nightGradient }, or use NightGradient).
//   Fonts: systemFont (Inter), monoFont (JetBrains Mono), serifFont (Liberation Serif, has italic).
//   alpha(colour, opacity): the colour with its alpha multiplied by opacity.
//   standardBars(): a fresh list of the seven standard colour-bar colours, left to right.
QtObject {
    readonly property color navy: "#0b1026"
    readonly property color navyLight: "#12183a"
    readonly property color gold: "#ffcb2d"
    readonly property color cream: "#f7f4ec"
    readonly property color teal: "#1f6f8b"
    readonly property color walnutDark: "#3e2b1f"
    readonly property color walnut: "#5c4033"
    readonly property color olive: "#7a8b3d"
    readonly property color copper: "#c05a1f"
    readonly property color paper: "#ece0c4"
    readonly property color ink: "#26241f"
    readonly property color signalRed: "#d92b2b"

    readonly property Gradient nightGradient: Gradient {
        GradientStop { position: 0; color: "#0b1026" }
        GradientStop { position: 1; color: "#05070f" }
    }

    readonly property string systemFont: "Inter"
    readonly property string monoFont: "JetBrains Mono"
    readonly property string serifFont: "Liberation Serif"

    function alpha(c, opacity) {
        return Qt.rgba(c.r, c.g, c.b, c.a * opacity)
    }

    function standardBars() {
        return ["#c0c0c0", "#c0c000", "#00c0c0", "#00c000", "#c000c0", "#c00000", "#0000c0"]
            .map(h => Qt.color(h))
    }
}
