/*
 * Supplies the ticker's text and computes its position purely from the time passed in, so no frame
 * depends on the one before.
 */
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
    constexpr qint64 referenceMsecs = 978307200000; // 2001-01-01T00:00:00Z
    return double(msecsSinceEpoch - referenceMsecs) / 1000.0;
}

double crawlOffset(double w, double period, double unit, double t)
{
    // Written as negated comparisons so that NaN is caught too.
    if (!(period > 0) || !(unit > 0) || !(w > 0) || !std::isfinite(t))
        return 0;
    // Time for one copy to pass, so the phase stays exact however large t grows.
    const double copyTime = unit * period / (2 * w);
    double phase = std::fmod(t, copyTime) / copyTime;
    if (phase < 0)
        phase += 1.0; // clocks before 2001 still move leftwards
    // A tiny negative phase plus 1.0 can round to exactly 1.0, which would give -unit, outside the
    // range.
    if (phase >= 1.0)
        phase = 0.0;
    return phase == 0.0 ? 0.0 : -unit * phase;
}

double steppedCrawlOffset(double w, double period, double unit, double t)
{
    if (!std::isfinite(t))
        return 0;
    // Time is floored to the step, so t = 7 counts as 4; the doubled period halves the speed.
    return crawlOffset(w, 2 * period, unit, std::floor(t / kTickerStepSeconds) * kTickerStepSeconds);
}

int crawlCopies(double w, double unit)
{
    if (!(unit > 0) || !(w > 0))
        return unit > 0 ? 1 : 0;
    // Capped before the cast, so a very small unit cannot overflow int.
    return int(std::min(std::ceil(w / unit), 1000.0)) + 1;
}
