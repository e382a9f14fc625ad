// Records as JSON objects keyed by their field names, for quillbay-inspect.
#include "hub/records.h"

#include <QJsonArray>

namespace hubjson {

namespace {
// The item types live in the global namespace, so argument-dependent lookup doesn't reach
// hubjson::toJson. The overloads declared in records.h must therefore be visible before this
// template.
template <class T> QJsonArray array(const QList<T> &items)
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
    // StationChannel has no toJson of its own, so its object is built here. The map's keys are
    // unique, so no insert replaces another.
    QJsonObject channels;
    for (auto it = n.channels.cbegin(); it != n.channels.cend(); ++it)
        channels.insert(
            it.key(), QJsonObject{{QStringLiteral("label"), it->label}, {QStringLiteral("path"), it->path}});
    // The keys are the C++ field names, not the hub's: hls_url comes in and hlsURL goes out. This
    // output therefore doesn't read back through hubread::news.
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
    // tapes is the hub's own count, not a sum over the markets, so it can be above zero beside an
    // empty array.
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

QJsonObject toJson(const Tape &t)
{
    QJsonArray documents;
    for (const TapeDocument &d : t.documents)
        documents.append(toJson(d));
    // QJsonValue() is null, which keeps the key in the object; an undefined value would leave the
    // key out. A meeting date that is present but empty is written as "", so it stays distinct
    // from null. The body is dereferenced only when it is set.
    return {
        {QStringLiteral("id"), t.id},
        {QStringLiteral("title"), t.title},
        {QStringLiteral("meetingDate"), t.meetingDate ? QJsonValue(*t.meetingDate) : QJsonValue()},
        {QStringLiteral("market"), toJson(t.market)},
        {QStringLiteral("body"), t.body ? QJsonValue(toJson(*t.body)) : QJsonValue()},
        {QStringLiteral("streamURLPath"), t.streamURLPath},
        {QStringLiteral("sizeBytes"), t.sizeBytes},
        {QStringLiteral("hasAgenda"), t.hasAgenda},
        {QStringLiteral("hasTranscript"), t.hasTranscript},
        {QStringLiteral("sourceURL"), t.sourceURL},
        {QStringLiteral("location"), t.location},
        {QStringLiteral("documents"), documents},
    };
}

QJsonObject toJson(const TapeMarket &m)
{
    return {
        {QStringLiteral("slug"), m.slug},
        {QStringLiteral("name"), m.name},
        {QStringLiteral("stateCode"), m.stateCode},
        {QStringLiteral("tapes"), m.tapes},
    };
}

QJsonObject toJson(const TapeBody &b)
{
    return {
        {QStringLiteral("slug"), b.slug}, {QStringLiteral("name"), b.name}, {QStringLiteral("kind"), b.kind}};
}

QJsonObject toJson(const TapeDocument &d)
{
    return {
        {QStringLiteral("id"), d.id},
        {QStringLiteral("kind"), d.kind},
        {QStringLiteral("title"), d.title},
        {QStringLiteral("mimeType"), d.mimeType},
        {QStringLiteral("url"), d.url},
    };
}

QJsonObject toJson(const TranscriptResult &r)
{
    // A transcript record whose status the hub left out shows "none" here, the default the reader
    // keeps.
    return {{QStringLiteral("status"), r.status}, {QStringLiteral("text"), r.text},
        {QStringLiteral("words"), r.words}};
}

} // namespace hubjson
