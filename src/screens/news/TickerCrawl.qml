import QtQuick
import Quillbay.Toolkit
import Quillbay.News
// The red news band: the ticker lines crawl right to left, in step with the clock. The crawl
// is an endless row of copies of separator + text, so every line crosses the band in turn and
// the next pass follows the last line without a gap. With reduced motion it holds still and
// steps every few seconds instead.
Rectangle {
    id: band
    property var lines: []

    readonly property string crawlText: NewsText.tickerText(lines || [])
    readonly property real period: NewsText.crawlPeriod(crawlText)
    readonly property string copyText: NewsText.separator + crawlText
    readonly property real unit: measure.implicitWidth
    property real offset: Station.reducedMotion ? NewsText.steppedCrawlOffset(width, period, unit)
                                                : NewsText.crawlOffset(width, period, unit)

    implicitHeight: 64
    // Darker with high contrast, so the paper-coloured text stands out from it.
    color: Station.highContrast ? "#9e1b1b" : Station.signalRed
    clip: true

    component CrawlText: PlainText {
        y: 0
        text: band.copyText
        wrapMode: Text.NoWrap
        font.family: Station.monoFont
        font.pixelSize: Units.fontBodyLarge
        font.weight: Font.DemiBold
        font.letterSpacing: 2
        color: Station.paper
    }

    // One copy's drawn width, leading separator included.
    CrawlText {
        id: measure
        visible: false
    }

    Repeater {
        model: NewsText.crawlCopies(band.width, band.unit)
        delegate: CrawlText {
            required property int index
            x: band.offset + index * band.unit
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
