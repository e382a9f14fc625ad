// A status body's news block into the tuner's stations and the ticker's text.
#include "hub/records.h"
#include "screens/news/crawl.h"
#include "screens/news/tunerstations.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto status
        = hubread::statusBody(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!status)
        return 0;
    const QList<TunerStation> stations = tunerStations(status->news);
    if (stations.isEmpty())
        __builtin_trap(); // the built-in station is always there
    const QString ticker = tickerText(status->news.ticker, QStringLiteral("hub.example"));
    // About 19 points a character; the copy at the left edge starts within one copy of it.
    const qsizetype n = characterCount(ticker);
    const double unit = 19.0 * double(n + 7);
    const double x = crawlOffset(1920, crawlPeriod(n), unit, secondsSinceReferenceDate(0));
    if (!(x <= 0 && x > -unit) || x + crawlCopies(1920, unit) * unit < 1920)
        __builtin_trap();
    return 0;
}
