#include "screens/news/tunerstations.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

QVariantMap TunerStation::toMap() const
{
    return {{QStringLiteral("number"), number},
            {QStringLiteral("label"), label},
            {QStringLiteral("path"), path}};
}

TunerStation TunerStation::fromMap(const QVariantMap &m)
{
    return {m.value(QStringLiteral("number")).toString(), m.value(QStringLiteral("label")).toString(),
            m.value(QStringLiteral("path")).toString()};
}

qint64 stationSortKey(const QString &number)
{
    constexpr qint64 notANumber = 99;
    qsizetype i = 0;
    bool negative = false;
    if (i < number.size() && (number[i] == u'+' || number[i] == u'-')) {
        negative = number[i] == u'-';
        ++i;
    }
    if (i == number.size())
        return notANumber;
    // Accumulate towards the negative side so that INT64_MIN fits.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < number.size(); ++i) {
        const char16_t c = number[i].unicode();
        if (c < u'0' || c > u'9')
            return notANumber;
        const int digit = c - u'0';
        if (value < (lowest + digit) / 10)
            return notANumber;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == lowest)
            return notANumber;
        value = -value;
    }
    return value;
}

QList<TunerStation> tunerStations(const NewsStatus &news)
{
    QList<TunerStation> list;
    list.reserve(news.channels.size() + 1);
    list.append({QStringLiteral("5"), QCoreApplication::translate("TunerStations", "5 O'Clock News"), news.hlsURL});
    for (auto it = news.channels.cbegin(); it != news.channels.cend(); ++it) {
        const StationChannel &ch = it.value();
        if (ch.path.isEmpty())
            continue;
        TunerStation s;
        s.number = it.key();
        s.label = ch.label.isEmpty() ? QCoreApplication::translate("TunerStations", "Channel %1").arg(it.key()) : ch.label;
        s.path = ch.path.startsWith(u'/') ? ch.path
                                          : QStringLiteral("/live/") + ch.path + QStringLiteral("/index.m3u8");
        list.append(std::move(s));
    }
    std::stable_sort(list.begin(), list.end(), [](const TunerStation &a, const TunerStation &b) {
        return stationSortKey(a.number) < stationSortKey(b.number);
    });
    return list;
}
