// Records as JSON objects keyed by their field names, for quillbay-inspect and the screens.
#include "hub/records.h"

#include <QJsonArray>
#include <QVariantMap>
#include <type_traits>

namespace hubjson {

namespace {
template <class T>
QJsonArray array(const QList<T> &items)
{
    QJsonArray a;
    for (const T &item : items)
        a.append(toJson(item));
    return a;
}
} // namespace

QJsonObject toJson(const TVStatus &s)
{
    return {{QStringLiteral("news"), toJson(s.news)}, {QStringLiteral("reelhaven"), toJson(s.reelhaven)}};
}

QJsonObject toJson(const NewsStatus &n)
{
    QJsonObject channels;
    for (auto it = n.channels.cbegin(); it != n.channels.cend(); ++it)
        channels.insert(it.key(), QJsonObject{{QStringLiteral("label"), it->label},
                                              {QStringLiteral("path"), it->path}});
    return {
        {QStringLiteral("towerLive"), n.towerLive},
        {QStringLiteral("takeover"), n.takeover},
        {QStringLiteral("hlsURL"), n.hlsURL},
        {QStringLiteral("mode"), n.mode},
        {QStringLiteral("youtubeID"), n.youtubeID},
        {QStringLiteral("tagline"), n.tagline},
        {QStringLiteral("programTitle"), n.programTitle},
        {QStringLiteral("programNote"), n.programNote},
        {QStringLiteral("nextBroadcast"), n.nextBroadcast},
        {QStringLiteral("nextBroadcastLabel"), n.nextBroadcastLabel},
        {QStringLiteral("ticker"), QJsonArray::fromStringList(n.ticker)},
        {QStringLiteral("channels"), channels},
    };
}

QJsonObject toJson(const CatalogSummary &c)
{
    return {{QStringLiteral("tapes"), c.tapes}, {QStringLiteral("markets"), array(c.markets)}};
}

QJsonObject toJson(const TapePage &p)
{
    return {
        {QStringLiteral("total"), p.total},
        {QStringLiteral("page"), p.page},
        {QStringLiteral("perPage"), p.perPage},
        {QStringLiteral("items"), array(p.items)},
    };
}

namespace {
// One list of keys for both forms (QJsonObject for quillbay-inspect, QVariantMap for the
// screens), so the two can't drift apart.
template <class Map>
Map marketFields(const TapeMarket &m)
{
    return Map{
        {QStringLiteral("slug"), m.slug},
        {QStringLiteral("name"), m.name},
        {QStringLiteral("stateCode"), m.stateCode},
        {QStringLiteral("tapes"), m.tapes},
    };
}

template <class Map>
Map bodyFields(const TapeBody &b)
{
    return Map{{QStringLiteral("slug"), b.slug}, {QStringLiteral("name"), b.name}, {QStringLiteral("kind"), b.kind}};
}

template <class Map>
Map documentFields(const TapeDocument &d)
{
    return Map{
        {QStringLiteral("id"), d.id},
        {QStringLiteral("kind"), d.kind},
        {QStringLiteral("title"), d.title},
        {QStringLiteral("mimeType"), d.mimeType},
        {QStringLiteral("url"), d.url},
    };
}

template <class Map, class List>
Map tapeFields(const Tape &t)
{
    constexpr bool json = std::is_same_v<Map, QJsonObject>;
    using Value = std::conditional_t<json, QJsonValue, QVariant>;
    const Value null = [] {
        if constexpr (json)
            return QJsonValue();
        else
            return QVariant::fromValue(nullptr);
    }();
    List documents;
    if constexpr (!json)
        documents.reserve(t.documents.size());
    for (const TapeDocument &d : t.documents)
        documents.append(documentFields<Map>(d));
    return Map{
        {QStringLiteral("id"), t.id},
        {QStringLiteral("title"), t.title},
        {QStringLiteral("meetingDate"), t.meetingDate ? Value(*t.meetingDate) : null},
        {QStringLiteral("market"), marketFields<Map>(t.market)},
        {QStringLiteral("body"), t.body ? Value(bodyFields<Map>(*t.body)) : null},
        {QStringLiteral("streamURLPath"), t.streamURLPath},
        {QStringLiteral("sizeBytes"), t.sizeBytes},
        {QStringLiteral("hasAgenda"), t.hasAgenda},
        {QStringLiteral("hasTranscript"), t.hasTranscript},
        {QStringLiteral("sourceURL"), t.sourceURL},
        {QStringLiteral("location"), t.location},
        {QStringLiteral("documents"), documents},
    };
}
} // namespace

QJsonObject toJson(const Tape &t)
{
    return tapeFields<QJsonObject, QJsonArray>(t);
}

QVariantMap toVariantMap(const Tape &t)
{
    return tapeFields<QVariantMap, QVariantList>(t);
}

QJsonObject toJson(const TapeMarket &m)
{
    return marketFields<QJsonObject>(m);
}

QJsonObject toJson(const TapeBody &b)
{
    return bodyFields<QJsonObject>(b);
}

QJsonObject toJson(const TapeDocument &d)
{
    return documentFields<QJsonObject>(d);
}

QJsonObject toJson(const TranscriptResult &r)
{
    return {{QStringLiteral("status"), r.status}, {QStringLiteral("text"), r.text}, {QStringLiteral("words"), r.words}};
}

} // namespace hubjson
