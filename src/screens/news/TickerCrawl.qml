import QtQuick
import QtQuick.Window
import Quillbay.Toolkit
import Quillbay.News
// The red news band: the ticker lines crawl right to left, in step with the clock. The crawl
// is an endless row of copies of separator + text, so every line crosses the band in turn and
// the next pass follows the last line without a gap. One copy is drawn once, on the band's red,
// into a strip texture at its real pixel size; each frame copies the strip into the band at
// whole pixels. A copy too wide for a texture is drawn as text instead. With reduced motion it
// holds still and steps every few seconds instead.
Rectangle {
    id: band
    property var lines: []

    readonly property string crawlText: NewsText.tickerText(lines || [])
    readonly property real period: NewsText.crawlPeriod(crawlText)
    readonly property string copyText: NewsText.separator + crawlText
    readonly property real unit: measure.implicitWidth
    property real offset: Station.reducedMotion ? NewsText.steppedCrawlOffset(width, period, unit)
                                                : NewsText.crawlOffset(width, period, unit)

    // Pixels per design pixel on this screen.
    readonly property real pixelScale: (Stage.canvas ? Stage.canvas.scale : 1) * Screen.devicePixelRatio
    // Textures up to this wide are safe on the boxes' GPUs.
    readonly property bool asStrip: unit > 0 && Math.ceil(unit * pixelScale) <= 8192

    implicitHeight: 64
    // The strip's copies cover the band: its red is drawn only under text. Darker with high
    // contrast, so the paper-coloured text stands out from it.
    readonly property color red: Station.highContrast ? "#9e1b1b" : Station.signalRed
    color: asStrip ? "transparent" : red
    clip: true

    component CrawlText: PlainText {
        y: 0
        // Qt 6.4's qmllint reads an id from outside a component as unqualified
        text: band.copyText // qmllint disable unqualified
        wrapMode: Text.NoWrap
        font.family: Station.monoFont
        font.pixelSize: Units.fontBodyLarge
        font.weight: Font.DemiBold
        font.letterSpacing: 2
        color: Station.legible(Station.paper)
    }

    // One copy's drawn width, leading separator included.
    CrawlText {
        id: measure
        visible: false
    }

    Rectangle {
        id: strip
        width: Math.ceil(band.unit)
        height: band.height
        color: band.red
        visible: band.asStrip
        CrawlText {}
    }
    ShaderEffectSource {
        id: stripTexture
        width: strip.width
        height: strip.height
        sourceItem: band.asStrip ? strip : null
        // Qt.size makes a QSizeF, which QML converts to this QSize property
        textureSize: Qt.size(Math.ceil(width * band.pixelScale), Math.round(height * band.pixelScale)) // qmllint disable type
        hideSource: true
        // Drawn only through the copies.
        opacity: 0
    }

    Repeater {
        model: NewsText.crawlCopies(band.width, band.unit)
        delegate: Item {
            required property int index
            // Qt 6.4's qmllint reads an id from outside a component as unqualified
            // qmllint disable unqualified
            x: band.offset + index * band.unit
            width: strip.width
            height: band.height
            StillCopy {
                visible: band.asStrip
                anchors.fill: parent
                source: stripTexture
            }
            CrawlText {
                visible: !band.asStrip
            // qmllint enable unqualified
            }
        }
    }

    FrameAnimation {
        running: band.visible && band.width > 0 && !Station.reducedMotion
        onTriggered: band.offset = NewsText.crawlOffset(band.width, band.period, band.unit)
    }
    // The offset changes only at a step; between steps the assignment leaves the band as it is.
    Timer {
        running: band.visible && band.width > 0 && Station.reducedMotion
        repeat: true
        interval: 200
        onTriggered: band.offset = NewsText.steppedCrawlOffset(band.width, band.period, band.unit)
    }
}
