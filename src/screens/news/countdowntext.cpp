/*
 * Turns a date-time string into the text of a countdown. countdownText runs the whole path:
 * broadcastTarget parses the string to UTC, the milliseconds left become seconds, and clockText
 * formats them. Parsing moves one cursor from left to right, and a mismatch anywhere ends as
 * nullopt, which countdownText shows as kNoBroadcast. No state is kept between calls.
 */
#include "screens/news/countdowntext.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <cmath>

namespace {

// Reads exactly n ASCII digits at text[pos], advancing pos.
bool digits(const QString &text, qsizetype &pos, int n, int &out)
{
    // Checked before any character is read; on failure pos and out keep their old values.
    if (pos + n > text.size())
        return false;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    pos += n;
    out = v;
    return true;
}

bool expect(const QString &text, qsizetype &pos, char16_t c)
{
    if (pos >= text.size() || text[pos].unicode() != c)
        return false;
    ++pos;
    return true;
}

} // namespace

std::optional<QDateTime> parseInternetDateTime(const QString &text, bool withFraction)
{
    qsizetype p = 0;
    int year, month, day, hour, minute, second;
    if (!digits(text, p, 4, year) || !expect(text, p, u'-') || !digits(text, p, 2, month)
        || !expect(text, p, u'-') || !digits(text, p, 2, day))
        return std::nullopt;
    if (p >= text.size() || (text[p] != u'T' && text[p] != u't'))
        return std::nullopt;
    ++p;
    if (!digits(text, p, 2, hour) || !expect(text, p, u':') || !digits(text, p, 2, minute)
        || !expect(text, p, u':') || !digits(text, p, 2, second))
        return std::nullopt;

    int msec = 0;
    if (withFraction && p < text.size() && text[p] == u'.') {
        ++p;
        const qsizetype start = p;
        // Each digit weighs a tenth of the one before: ".5" gives 500 and ".1239" gives 100 + 20 +
        // 3 = 123. After three digits scale is 0, so longer fractions add nothing and cannot
        // overflow msec.
        int scale = 100;
        while (p < text.size() && text[p] >= u'0' && text[p] <= u'9') {
            msec += (text[p].unicode() - u'0') * scale; // millisecond precision; the rest is dropped
            scale /= 10;
            ++p;
        }
        if (p == start)
            return std::nullopt;
    }

    int offsetSeconds = 0;
    if (p >= text.size())
        return std::nullopt; // a zone designator is required
    if (text[p] == u'Z' || text[p] == u'z') {
        ++p;
    } else if (text[p] == u'+' || text[p] == u'-') {
        const int sign = text[p] == u'-' ? -1 : 1;
        ++p;
        int oh, om;
        if (!digits(text, p, 2, oh) || !expect(text, p, u':') || !digits(text, p, 2, om) || oh > 23
            || om > 59)
            return std::nullopt;
        // The sign covers hours and minutes alike: "-05:30" gives -(18000 + 1800) = -19800.
        offsetSeconds = sign * (oh * 3600 + om * 60);
    } else {
        return std::nullopt;
    }
    // The whole text must be used up, so anything after the zone, even a space, rejects it.
    if (p != text.size())
        return std::nullopt;

    // So far only the digits' shape was checked; these reject February 30 or hour 24.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // An offset that passed above, such as +23:59, can still lie outside the range QTimeZone
    // takes, which leaves dt invalid.
    QDateTime dt(date, time, QTimeZone(offsetSeconds));
    if (!dt.isValid())
        return std::nullopt;
    return dt.toUTC();
}

std::optional<QDateTime> broadcastTarget(const QString &nextBroadcast)
{
    if (nextBroadcast.isEmpty())
        return std::nullopt;
    if (auto t = parseInternetDateTime(nextBroadcast, false))
        return t;
    return parseInternetDateTime(nextBroadcast, true);
}

QString clockText(double remaining)
{
    // Far-future targets stay finite: clamp before converting.
    const double clamped = std::min(std::trunc(remaining), 9.0e15);
    // The clamp keeps this conversion within qint64; a larger double would make it undefined.
    const qint64 t = qint64(clamped);
    // For example, 93784 splits into 1 day, 2 hours, 3 minutes and 4 seconds, shown as "1d
    // 02:03:04".
    const qint64 days = t / 86400, hours = (t % 86400) / 3600, minutes = (t % 3600) / 60, seconds = t % 60;
    if (t < 86400)
        return QString::asprintf("%02lld:%02lld:%02lld", hours, minutes, seconds);
    return QCoreApplication::translate("Countdown", "%1d %2")
        .arg(days)
        .arg(QString::asprintf("%02lld:%02lld:%02lld", hours, minutes, seconds));
}

QString whenText(const QString &label, const QDateTime &target, const QLocale &locale)
{
    if (!label.isEmpty())
        return label;
    // The pattern is part of the translation: each language orders day, month and hour its own way.
    return locale.toString(
        target.toLocalTime(), QCoreApplication::translate("Countdown", "ddd MMM d · h:mm AP"));
}

QString countdownText(const QString &nextBroadcast, const QDateTime &now)
{
    const auto target = broadcastTarget(nextBroadcast);
    if (!target)
        return kNoBroadcast;
    const double remaining = double(now.msecsTo(*target)) / 1000.0;
    // With 0.4 seconds left the clock still reads 00:00:00, as clockText drops the fraction; at
    // the target itself the text becomes kNoBroadcast.
    return remaining > 0 ? clockText(remaining) : kNoBroadcast;
}
