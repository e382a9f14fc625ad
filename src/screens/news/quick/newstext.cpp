/*
 * Gives QML the countdown fields, ticker line and crawl geometry of the news screen, leaving the
 * crawl arithmetic to global functions. The object keeps no state of its own: the countdown and
 * both offsets read the system clock on each call, so a QML binding does not advance by itself and
 * has to be evaluated again.
 */
#include "screens/news/quick/newstext.h"

#include "hub/hubapi.h"
#include "screens/news/countdowntext.h"
#include "screens/news/crawl.h"

#include <QCoreApplication>

QVariantMap NewsText::countdown(const QString &nextBroadcast, const QString &label) const
{
    const auto target = broadcastTarget(nextBroadcast);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Positive while the target lies ahead: 90000 ms gives 90.0. Once it has passed, hasTarget
    // stays true and "when" is still filled, but counting is false and the clock is empty.
    const double remaining = target ? double(now.msecsTo(*target)) / 1000.0 : 0.0;
    return {{QStringLiteral("hasTarget"), bool(target)},
        {QStringLiteral("counting"), bool(target) && remaining > 0},
        {QStringLiteral("clock"), remaining > 0 ? clockText(remaining) : QString()},
        {QStringLiteral("when"), target ? whenText(label, *target) : QString()}};
}

QString NewsText::tickerText(const QStringList &lines) const
{
    if (lines.isEmpty()) // the station's own line, in the viewer's language
        return QCoreApplication::translate("NewsText", "THIS IS THE 5 O'CLOCK NEWS · QUILLBAY TELEVISION · ")
            + HubAPI::baseURL().host().toUpper();
    return ::tickerText(lines, HubAPI::baseURL().host());
}

double NewsText::crawlPeriod(const QString &text) const
{
    return ::crawlPeriod(characterCount(text));
}

QString NewsText::separator() const
{
    return kTickerSeparator;
}

double NewsText::crawlOffset(double w, double period, double unit) const
{
    return ::crawlOffset(w, period, unit, secondsSinceReferenceDate(QDateTime::currentMSecsSinceEpoch()));
}

int NewsText::crawlCopies(double w, double unit) const
{
    // The leading :: matters: the bare name is this method with the same arguments, and would call
    // itself without end.
    return ::crawlCopies(w, unit);
}

double NewsText::steppedCrawlOffset(double w, double period, double unit) const
{
    return ::steppedCrawlOffset(
        w, period, unit, secondsSinceReferenceDate(QDateTime::currentMSecsSinceEpoch()));
}
