// Forgiving readers for the hub's records: a missing, null or mistyped key takes its default,
// a list or map with one unreadable element is dropped whole, and only a non-object where a
// record is expected fails that record.
#include "hub/records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// constFind with a Latin-1 key reads the member in place: no QString for the key and no
// intermediate QJsonValue for scalars.
inline QJsonValue member(const QJsonObject &o, QLatin1StringView key)
{
    const auto it = o.constFind(key);
    return it == o.constEnd() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(*it);
}

bool readFlag(const QJsonObject &o, QLatin1StringView key, bool def)
{
    const auto it = o.constFind(key);
    return it != o.constEnd() && it->isBool() ? it->toBool() : def;
}

QString readText(const QJsonObject &o, QLatin1StringView key, const QString &def = {})
{
    const auto it = o.constFind(key);
    return it != o.constEnd() && it->isString() ? it->toString() : def;
}

// Qt keeps a JSON integer that fits in 64 bits as an integer (toInteger gives all its digits);
// a whole-valued double within range is accepted too, anything else is a bad key.
qint64 readInt(const QJsonObject &o, QLatin1StringView key, qint64 def)
{
    const auto it = o.constFind(key);
    return it != o.constEnd() && it->isDouble() ? it->toInteger(def) : def;
}

template <class T, class Reader>
QList<T> readList(const QJsonObject &o, QLatin1StringView key, Reader read)
{
    const QJsonValue v = member(o, key);
    if (!v.isArray())
        return {};
    const QJsonArray a = v.toArray();
    QList<T> out;
    out.reserve(a.size());
    for (const QJsonValue &e : a) {
        std::optional<T> item = read(e);
        if (!item)
            return {};
        out.append(std::move(*item));
    }
    return out;
}

std::optional<QString> text(const QJsonValue &v)
{
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

template <class T, class Reader>
T readRecord(const QJsonObject &o, QLatin1StringView key, Reader read, T def = {})
{
    std::optional<T> r = read(member(o, key));
    return r ? std::move(*r) : std::move(def);
}

template <class T, class Reader>
std::optional<T> bodyOf(const QByteArray &bytes, Reader read)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return read(QJsonValue(doc.object()));
}

} // namespace

const NewsStatus &NewsStatus::placeholder()
{
    static const NewsStatus p;
    return p;
}

QString TapeMarket::shortName() const
{
    const QStringList pieces = name.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? name : pieces.first();
}

size_t qHash(const StationChannel &c, size_t seed) noexcept { return qHashMulti(seed, c.label, c.path); }
size_t qHash(const TapeMarket &m, size_t seed) noexcept
{
    return qHashMulti(seed, m.slug, m.name, m.stateCode, m.tapes);
}
size_t qHash(const TapeBody &b, size_t seed) noexcept { return qHashMulti(seed, b.slug, b.name, b.kind); }
size_t qHash(const TapeDocument &d, size_t seed) noexcept
{
    return qHashMulti(seed, d.id, d.kind, d.title, d.mimeType, d.url);
}
size_t qHash(const Tape &t, size_t seed) noexcept { return qHash(t.id, seed); }

namespace hubread {

using L = QLatin1StringView;

std::optional<StationChannel> channel(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    StationChannel c;
    c.label = readText(o, L("label"));
    c.path = readText(o, L("path"));
    return c;
}

std::optional<NewsStatus> news(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    NewsStatus n;
    n.towerLive = readFlag(o, L("tower_live"), false);
    n.takeover = readFlag(o, L("takeover"), false);
    // an empty text counts as missing for these two
    const QString hls = readText(o, L("hls_url"));
    if (!hls.isEmpty())
        n.hlsURL = hls;
    const QString mode = readText(o, L("mode"));
    if (!mode.isEmpty())
        n.mode = mode;
    n.youtubeID = readText(o, L("youtube_id"));
    n.tagline = readText(o, L("tagline"));
    n.programTitle = readText(o, L("program_title"));
    n.programNote = readText(o, L("program_note"));
    n.nextBroadcast = readText(o, L("next_broadcast"));
    n.nextBroadcastLabel = readText(o, L("next_broadcast_label"));
    n.ticker = readList<QString>(o, L("ticker"), text);

    const QJsonValue ch = member(o, L("channels"));
    if (ch.isObject()) {
        const QJsonObject chans = ch.toObject();
        QMap<QString, StationChannel> map;
        bool ok = true;
        for (auto it = chans.constBegin(); it != chans.constEnd(); ++it) {
            std::optional<StationChannel> c = channel(it.value());
            if (!c) {
                ok = false;
                break;
            }
            map.insert(it.key(), std::move(*c));
        }
        if (ok)
            n.channels = std::move(map);
    }
    return n;
}

std::optional<TapeMarket> market(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    TapeMarket m;
    m.slug = readText(o, L("slug"));
    m.name = readText(o, L("name"));
    m.stateCode = readText(o, L("state_code"));
    m.tapes = readInt(o, L("tapes"), 0);
    return m;
}

std::optional<CatalogSummary> catalog(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    CatalogSummary c;
    c.tapes = readInt(o, L("tapes"), 0);
    c.markets = readList<TapeMarket>(o, L("markets"), market);
    return c;
}

std::optional<TVStatus> status(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    TVStatus s;
    s.news = readRecord<NewsStatus>(o, L("news"), news, NewsStatus::placeholder());
    s.reelhaven = readRecord<CatalogSummary>(o, L("reelhaven"), catalog);
    return s;
}

std::optional<TapeBody> body(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    TapeBody b;
    b.slug = readText(o, L("slug"));
    b.name = readText(o, L("name"));
    b.kind = readText(o, L("kind"));
    return b;
}

std::optional<TapeDocument> document(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    TapeDocument d;
    d.id = readInt(o, L("id"), 0);
    d.kind = readText(o, L("kind"));
    d.title = readText(o, L("title"));
    d.mimeType = readText(o, L("mime_type"));
    d.url = readText(o, L("url"));
    return d;
}

std::optional<Tape> tape(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    Tape t;
    t.id = readInt(o, L("id"), 0);
    t.title = readText(o, L("title"));
    t.meetingDate = text(member(o, L("meeting_date")));
    t.market = readRecord<TapeMarket>(o, L("market"), market);
    t.body = body(member(o, L("body")));
    t.streamURLPath = readText(o, L("stream_url"));
    t.sizeBytes = readInt(o, L("size_bytes"), 0);
    t.hasAgenda = readFlag(o, L("has_agenda"), false);
    t.hasTranscript = readFlag(o, L("has_transcript"), false);
    t.sourceURL = readText(o, L("video_url"));
    t.location = readText(o, L("location"));
    t.documents = readList<TapeDocument>(o, L("documents"), document);
    return t;
}

std::optional<TapePage> page(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    TapePage p;
    p.total = readInt(o, L("total"), 0);
    p.page = readInt(o, L("page"), 1);
    p.perPage = readInt(o, L("per_page"), 60);
    p.items = readList<Tape>(o, L("items"), tape);
    return p;
}

std::optional<TranscriptResult> transcript(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    TranscriptResult r;
    r.status = readText(o, L("status"), r.status);
    r.text = readText(o, L("text"));
    r.words = readInt(o, L("words"), 0);
    return r;
}

std::optional<TVStatus> statusBody(const QByteArray &b) { return bodyOf<TVStatus>(b, status); }
std::optional<TapePage> pageBody(const QByteArray &b) { return bodyOf<TapePage>(b, page); }
std::optional<Tape> tapeBody(const QByteArray &b) { return bodyOf<Tape>(b, tape); }
std::optional<TranscriptResult> transcriptBody(const QByteArray &b)
{
    return bodyOf<TranscriptResult>(b, transcript);
}

} // namespace hubread
