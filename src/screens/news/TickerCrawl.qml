import QtQuick
import Quillbay.Toolkit
import Quillbay.News
// The red news band: the ticker lines crawl right to left, in step with the clock.
Rectangle {
    id: band
    property var lines: []

    readonly property string crawlText: NewsText.tickerText(lines || [])
    readonly property real period: NewsText.crawlPeriod(crawlText)

    implicitHeight: 64
    color: Station.signalRed
    clip: true

    PlainText {
        id: crawl
        y: 0
        x: NewsText.crawlOffset(band.width, band.period)
        text: band.crawlText + "   ·   " + band.crawlText
        wrapMode: Text.NoWrap
        font.family: Station.monoFont
        font.pixelSize: Units.fontBodyLarge
        font.weight: Font.DemiBold
        font.letterSpacing: 2
        color: Station.paper
    }

    FrameAnimation {
        running: band.visible && band.width > 0
        onTriggered: crawl.x = NewsText.crawlOffset(band.width, band.period)
    }
}
