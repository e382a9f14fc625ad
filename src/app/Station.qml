pragma Singleton
import QtQuick
import Quillbay.Toolkit
// Station: the shared look.
//   Palette by name: navy, navyLight, gold, cream, teal, walnutDark, walnut, olive, copper,
//   paper, ink, signalRed (opaque sRGB).
//   nightGradient: a vertical Gradient, navy at the top to (5, 7, 15) at the bottom
//     (Rectangle { gradient: Station.nightGradient }, or use NightGradient).
//   Fonts: systemFont (Inter), monoFont (JetBrains Mono), serifFont (Liberation Serif, has italic).
//   alpha(colour, opacity): the colour with its alpha multiplied by opacity.
//   standardBars(): a fresh list of the seven standard colour-bar colours, left to right.
//   highContrast (contrast=high): texts at 4.5:1 or more against what they sit on.
//   legible(colour): a text's colour; with highContrast, opaque and halfway to white (a light
//     colour, for the dark station) or to black (a dark one, for paper and cream).
//   reducedMotion (motion=reduced): no breathing, lifting, sliding or crawling.
QtObject {
    readonly property color navy: StationColors.named("navy")
    readonly property color navyLight: StationColors.named("navyLight")
    readonly property color gold: StationColors.named("gold")
    readonly property color cream: StationColors.named("cream")
    readonly property color teal: StationColors.named("teal")
    readonly property color walnutDark: StationColors.named("walnutDark")
    readonly property color walnut: StationColors.named("walnut")
    readonly property color olive: StationColors.named("olive")
    readonly property color copper: StationColors.named("copper")
    readonly property color paper: StationColors.named("paper")
    readonly property color ink: StationColors.named("ink")
    readonly property color signalRed: StationColors.named("signalRed")

    readonly property bool highContrast: ViewerInfo.highContrast
    readonly property bool reducedMotion: ViewerInfo.reducedMotion

    readonly property Gradient nightGradient: Gradient {
        GradientStop { position: 0; color: StationColors.named("navy") }
        GradientStop { position: 1; color: StationColors.named("nightBottom") }
    }

    readonly property string systemFont: "Inter"
    readonly property string monoFont: "JetBrains Mono"
    readonly property string serifFont: "Liberation Serif"

    function alpha(c, opacity) {
        return Qt.rgba(c.r, c.g, c.b, c.a * opacity)
    }

    function legible(c) {
        if (!highContrast)
            return c
        if (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b >= 0.25)
            return Qt.rgba(c.r + (1 - c.r) * 0.5, c.g + (1 - c.g) * 0.5, c.b + (1 - c.b) * 0.5, 1)
        return Qt.rgba(c.r * 0.5, c.g * 0.5, c.b * 0.5, 1)
    }

    function standardBars() {
        return ["#c0c0c0", "#c0c000", "#00c0c0", "#00c000", "#c000c0", "#c00000", "#0000c0"]
            // Qt 6.4's qmllint types a JS array as a QVariantList, without Array's methods
            .map(h => Qt.color(h)) // qmllint disable type
    }
}
