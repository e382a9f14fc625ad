#include "screens/news/crawl.h"

#include <algorithm>
#include <cmath>

QString tickerText(const QStringList &lines, const QString &hubHost)
{
    if (!lines.isEmpty())
        return lines.join(kTickerSeparator);
    return QStringLiteral("THIS IS THE 5 O'CLOCK NEWS · QUILLBAY TELEVISION · ") + hubHost.toUpper();
}

double crawlPeriod(qsizetype n)
{
    return std::max(double(n) / 11.0, 24.0);
}

double secondsSinceReferenceDate(qint64 msecsSinceEpoch)
{
    constexpr qint64 referenceMsecs = 978307200000;   // 2001-01-01T00:00:00Z
    return double(msecsSinceEpoch - referenceMsecs) / 1000.0;
}

double crawlOffset(double w, double period, double t)
{
    if (!(period > 0))
        return w;
    double phase = std::fmod(t, period) / period;
    if (phase < 0)
        phase += 1.0;   // clocks before 2001 still move forwards
    if (phase >= 1.0)
        phase = 0.0;
    return w * (1.0 - 2.0 * phase);
}
