/*
 * Checks the texts that announce the next broadcast. broadcastTarget turns a strict timestamp into
 * an instant or nothing, clockText turns seconds into a clock, countdownText goes from a timestamp
 * and a given now to that clock or to kNoBroadcast, and whenText words the instant in the device's
 * zone. The present moment is passed in, so results do not depend on when the tests run. The last
 * test changes the process's TZ and has to put it back.
 */
#include "screens/news/countdowntext.h"

#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {
QDateTime utc(const char *iso)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
    // The strings carry no zone and are read as local time; this keeps the date and clock reading
    // and only relabels them as UTC.
    t.setTimeZone(QTimeZone::utc());
    return t;
}
} // namespace

TEST(Countdown, BroadcastTarget)
{
    // The offset rows name this same instant: 19:30 less 2:30, and 12:00 plus 5:00, are both 17:00
    // UTC.
    const QDateTime five = utc("2030-01-01T17:00:00");
    const QList<std::pair<const char *, std::optional<QDateTime>>> cases = {
        {"2030-01-01T17:00:00Z", five},
        {"2030-01-01T19:30:00+02:30", five},
        {"2030-01-01T12:00:00-05:00", five},
        {"2030-01-01T17:00:00.000Z", five}, // second attempt, with fractional seconds
        {"2030-01-01T17:00:00.5Z", utc("2030-01-01T17:00:00.500")},
        {"2030-01-01t17:00:00z", five}, // lower-case separators are internet date-time too
        {"", std::nullopt},
        {"2030-01-01T17:00:00", std::nullopt}, // no zone designator
        {"Tonight at five", std::nullopt},
        {"2030-01-01 17:00:00Z", std::nullopt},
        {"2030-01-01T17:00Z", std::nullopt},
        {"2030-1-01T17:00:00Z", std::nullopt},
        {"2030-01-01T17:00:00.Z", std::nullopt},
        {"2030-01-01T17:00:00Zjunk", std::nullopt},
        {"2030-01-01T17:00:00+0200", std::nullopt},
        {"2030-02-30T17:00:00Z", std::nullopt},
        {"2030-01-01T24:00:00Z", std::nullopt},
        {"2030-01-01T17:00:00+24:00", std::nullopt},
        {"٢٠٣٠-01-01T17:00:00Z", std::nullopt},
    };
    for (const auto &[text, expected] : cases) {
        const auto got = broadcastTarget(QString::fromUtf8(text));
        EXPECT_EQ(got.has_value(), expected.has_value()) << text;
        if (got && expected) {
            EXPECT_EQ(got->toMSecsSinceEpoch(), expected->toMSecsSinceEpoch()) << text;
        }
    }
    // The plain form alone refuses fractional seconds: that is what the second step is for.
    EXPECT_FALSE(parseInternetDateTime("2030-01-01T17:00:00.000Z", false));
    EXPECT_TRUE(parseInternetDateTime("2030-01-01T17:00:00.000Z", true));
}

TEST(Countdown, ClockText)
{
    // Remaining seconds are cut, not rounded: 1.99 shows 1, and 86399.9 stays at 23:59:59 instead
    // of turning into a day. The day part appears from 86400 on.
    const QList<std::pair<double, const char *>> cases = {
        {0.4, "00:00:00"},
        {1.99, "00:00:01"},
        {59, "00:00:59"},
        {3723, "01:02:03"},
        {86399.9, "23:59:59"},
        {86400, "1d 00:00:00"},
        {2 * 86400 + 3 * 3600 + 4 * 60 + 5, "2d 03:04:05"},
        {3 * 86400 + 4 * 3600 + 5 * 60 + 6, "3d 04:05:06"},
        {400 * 86400, "400d 00:00:00"},
    };
    for (const auto &[remaining, text] : cases)
        EXPECT_EQ(clockText(remaining), QString::fromLatin1(text)) << remaining;
    EXPECT_FALSE(clockText(1e300).isEmpty()); // absurdly far targets stay printable
}

TEST(Countdown, TicksToTheTargetThenStops)
{
    const QString next = "2030-01-01T17:00:00Z";
    // Three days lead to 1 January 12:54:54, and 4:05:06 more to 17:00:00.
    EXPECT_EQ(countdownText(next, utc("2029-12-29T12:54:54")), "3d 04:05:06");
    EXPECT_EQ(countdownText(next, utc("2030-01-01T16:59:58")), "00:00:02");
    EXPECT_EQ(countdownText(next, utc("2030-01-01T16:59:59")), "00:00:01");
    // Half a second is cut to zero but still counts as time left; the message changes only at the
    // target itself.
    EXPECT_EQ(countdownText(next, utc("2030-01-01T16:59:59.500")), "00:00:00");
    EXPECT_EQ(countdownText(next, utc("2030-01-01T17:00:00")), kNoBroadcast);
    EXPECT_EQ(countdownText(next, utc("2030-01-02T17:00:00")), kNoBroadcast);
    EXPECT_EQ(countdownText("2030-01-01T17:00:00", utc("2020-01-01T00:00:00")), kNoBroadcast);
}

TEST(Countdown, WhenText)
{
    const QDateTime five = utc("2030-01-01T17:00:00");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(whenText("Tonight at five", five, us), "Tonight at five");

    // The device's time zone decides the shown hour.
    const QByteArray oldTz = qgetenv("TZ");
    // 17:00 UTC is noon in New York in January and 2:00 the next day in Tokyo, so weekday and date
    // must follow the zone too.
    for (const auto &[tz, text] : QList<std::pair<const char *, const char *>>{{"UTC", "Tue Jan 1 · 5:00 PM"},
             {"America/New_York", "Tue Jan 1 · 12:00 PM"}, {"Asia/Tokyo", "Wed Jan 2 · 2:00 AM"}}) {
        qputenv("TZ", tz);
        // Makes the C library take up the changed TZ before the local time is worked out.
        tzset();
        EXPECT_EQ(whenText("", five, us), QString::fromUtf8(text)) << tz;
    }
    // An empty TZ would mean UTC to the C library, whereas an unset one means the system's zone.
    if (oldTz.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}
