import QtQuick
import Quillbay.Toolkit
import Quillbay.News
// The red news band: the ticker lines crawl right to left, in step with the clock. The crawl
// is an endless row of copies of separator + text, so every line crosses the band in turn and
// the next pass follows the last line without a gap.
Rectangle {
    id: band
    property var lines: []

    readonly property string crawlText: NewsText.tickerText(lines || [])
    readonly property real period: NewsText.crawlPeriod(crawlText)
    readonly property string copyText: NewsText.separator + crawlText
    readonly property real unit: measure.implicitWidth
    property real offset: NewsText.crawlOffset(width, period, unit)

    implicitHeight: 64
    color: Station.signalRed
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
        running: band.visible && band.width > 0
        onTriggered: band.offset = NewsText.crawlOffset(band.width, band.period, band.unit)
    }
}
