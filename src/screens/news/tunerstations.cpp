/*
 * Builds the station list from one news status: the built-in station always goes in, extra
 * channels only if they have a path, and the whole is then sorted by number.
 */
#include "screens/news/tunerstations.h"

#include <QCoreApplication>
#include <algorithm>

QList<TunerStation> tunerStations(const NewsStatus &news)
{
    QList<TunerStation> list;
    list.reserve(news.channels.size() + 1);
    list.append(
        {QStringLiteral("5"), QCoreApplication::translate("TunerStations", "5 O'Clock News"), news.hlsURL});
    for (auto it = news.channels.cbegin(); it != news.channels.cend(); ++it) {
        const StationChannel &ch = it.value();
        if (ch.path.isEmpty())
            continue;
        TunerStation s;
        s.number = it.key();
        s.label = ch.label.isEmpty()
            ? QCoreApplication::translate("TunerStations", "Channel %1").arg(it.key())
            : ch.label;
        // A bare name becomes a hub path: "abc" gives "/live/abc/index.m3u8".
        s.path = ch.path.startsWith(u'/')
            ? ch.path
            : QStringLiteral("/live/") + ch.path + QStringLiteral("/index.m3u8");
        list.append(std::move(s));
    }
    // Stable, so the built-in station, appended first, stays ahead of a channel with an equal sort
    // key.
    std::stable_sort(list.begin(), list.end(), [](const TunerStation &a, const TunerStation &b) {
        return stationSortKey(a.number) < stationSortKey(b.number);
    });
    return list;
}
