// Forgiving readers for the hub's records: a missing, null or mistyped key takes its default,
// a list or map with one unreadable element is dropped whole, and only a non-object where a
// record is expected fails that record.
#include "hub/records.h"
#include "common/textutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// constFind with a Latin-1 key reads the member in place: no QString for the key and no
// intermediate QJsonValue for scalars.
inline QJsonValue member(const QJsonObject &o, QLatin1StringView key)
{
    const auto it = o.constFind(key);
    // Undefined is no object, array or string, so the readers handed this value treat a missing
    // key just like a mistyped one.
    return it == o.constEnd() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(*it);
}

// Only a JSON true or false counts: 1 or "true" gives def.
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
    // 12 and 12.0 both give 12, while 12.5 and "12" give def.
    return it != o.constEnd() && it->isDouble() ? it->toInteger(def) : def;
}

template <class T, class Reader> QList<T> readList(const QJsonObject &o, QLatin1StringView key, Reader read)
{
    const QJsonValue v = member(o, key);
    if (!v.isArray())
        return {};
    const QJsonArray a = v.toArray();
    QList<T> out;
    out.reserve(a.size());
    for (const QJsonValue &e : a) {
        std::optional<T> item = read(e);
        // The record readers fail only on a non-object, so a market without a slug stays in the
        // list with an empty one. A bare string as the third of three markets empties the list,
        // and the caller can't tell that from a missing key.
        if (!item)
            return {};
        out.append(std::move(*item));
    }
    return out;
}

// Keeps absent apart from empty: "" gives a set optional holding an empty text, null gives
// nullopt.
std::optional<QString> text(const QJsonValue &v)
{
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

// A missing key reaches read as an undefined value, which makes it fail, and def is returned. An
// empty object {} doesn't fail: it gives the reader's own field defaults, not def.
template <class T, class Reader>
T readRecord(const QJsonObject &o, QLatin1StringView key, Reader read, T def = {})
{
    std::optional<T> r = read(member(o, key));
    return r ? std::move(*r) : std::move(def);
}

// Empty input is a parse error, so it gives nullopt as well. Any JSON object gets through to read,
// even {}, so a result says nothing about which fields the hub really sent.
template <class T, class Reader> std::optional<T> bodyOf(const QByteArray &bytes, Reader read)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return read(QJsonValue(doc.object()));
}

} // namespace

qint64 stationSortKey(const QString &number)
{
    // A real station 99 has this key too, so equal keys need a second criterion, as in the
    // ordering inside channels().
    constexpr qint64 notANumber = 99;
    qsizetype i = 0;
    bool negative = false;
    if (i < number.size() && (number[i] == u'+' || number[i] == u'-')) {
        negative = number[i] == u'-';
        ++i;
    }
    // Empty text or a lone sign has no digits; without this check it would read as 0 and sort
    // ahead of station 1.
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
        // Tests for overflow before it happens; division rounds towards zero, which makes the
        // bound exact. With value at -922337203685477580, digit 8 gives a bound of
        // -922337203685477580 and passes, landing on INT64_MIN. Digit 9 gives a bound of
        // -922337203685477579, so the number is refused.
        if (value < (lowest + digit) / 10)
            return notANumber;
        value = value * 10 - digit;
    }
    if (!negative) {
        // Without a minus sign this is 9223372036854775808, one more than qint64 holds, and
        // negating it would overflow. An ordinary "12" arrives here as -12 and leaves as 12.
        if (value == lowest)
            return notANumber;
        value = -value;
    }
    return value;
}

const NewsStatus &NewsStatus::placeholder()
{
    // Built once, on the first call, which the language makes thread-safe. It holds the member
    // initialisers, so hlsURL and mode are already filled.
    static const NewsStatus p;
    return p;
}

QVariantList CatalogSummary::marketList() const
{
    // Each read of the property builds a new list with a copy of every market.
    QVariantList out;
    out.reserve(markets.size());
    for (const TapeMarket &m : markets)
        out.append(QVariant::fromValue(m));
    return out;
}

QString TapeMarket::shortName() const
{
    // "Springfield, IL" gives "Springfield". A name of commas alone leaves no pieces and is
    // returned as it is. Blanks aren't trimmed, so ", IL" gives " IL".
    const QStringList pieces = name.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? name : pieces.first();
}

// A field added to Tape must be added here too, or a change in that field alone won't reach the
// QML bindings.
bool sameRecord(const Tape &a, const Tape &b)
{
    return a.id == b.id && a.title == b.title && a.meetingDate == b.meetingDate && a.market == b.market
        && a.body == b.body && a.streamURLPath == b.streamURLPath && a.sizeBytes == b.sizeBytes
        && a.hasAgenda == b.hasAgenda && a.hasTranscript == b.hasTranscript && a.sourceURL == b.sourceURL
        && a.location == b.location && a.documents == b.documents;
}

size_t qHash(const StationChannel &c, size_t seed) noexcept
{
    return qHashMulti(seed, c.label, c.path);
}
size_t qHash(const TapeMarket &m, size_t seed) noexcept
{
    return qHashMulti(seed, m.slug, m.name, m.stateCode, m.tapes);
}
size_t qHash(const TapeBody &b, size_t seed) noexcept
{
    return qHashMulti(seed, b.slug, b.name, b.kind);
}
size_t qHash(const TapeDocument &d, size_t seed) noexcept
{
    return qHashMulti(seed, d.id, d.kind, d.title, d.mimeType, d.url);
}
size_t qHash(const Tape &t, size_t seed) noexcept
{
    // Must hash the id alone, because operator== compares nothing else: equal tapes with different
    // hashes would break lookups in QHash and QSet.
    return qHash(t.id, seed);
}

namespace hubread {

using L = QLatin1StringView;

// Texts are taken at full length here; the newslimits apply in channels() below.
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

namespace {

QString shownText(const QJsonObject &o, QLatin1StringView key, qsizetype limit)
{
    return textutil::shortened(readText(o, key), limit);
}

// An address longer than any real one is no address.
QString address(const QJsonObject &o, QLatin1StringView key)
{
    QString s = readText(o, key);
    // A cut address would point somewhere else, so a long one is dropped rather than shortened.
    // Exactly kAddress units still passes.
    return s.size() > newslimits::kAddress ? QString() : s;
}

// The hub's channels as the strip will show them: the first kChannels in strip order (those
// without a path, which the strip skips, last). One that is not an object drops them all.
std::optional<QMap<QString, StationChannel>> channels(const QJsonObject &chans)
{
    struct Entry {
        bool noPath;
        qint64 sortKey;
        QString number;
        StationChannel channel;
    };
    // A strict order, as the heap functions require. When just one of the two lacks a path, a
    // comes first if b is the one without. "7" and "07" share the sort key 7, so the text decides
    // and "07" goes first.
    auto before = [](const Entry &a, const Entry &b) {
        if (a.noPath != b.noPath)
            return b.noPath;
        if (a.sortKey != b.sortKey)
            return a.sortKey < b.sortKey;
        return a.number < b.number;
    };
    // The best kChannels so far, as a max-heap on strip order: each entry costs log(kChannels).
    std::vector<Entry> kept;
    for (auto it = chans.constBegin(); it != chans.constEnd(); ++it) {
        // Checked before the heap is consulted, so even an entry that would not be kept drops the
        // whole map when it is malformed.
        if (!it.value().isObject())
            return std::nullopt;
        const QJsonObject o = it.value().toObject();
        Entry e{false, 0, textutil::shortened(it.key(), newslimits::kStationNumber), {}};
        e.channel.path = address(o, QLatin1StringView("path"));
        e.noPath = e.channel.path.isEmpty();
        e.sortKey = stationSortKey(e.number);
        // The front is the kept entry furthest back in strip order, so a newcomer that doesn't
        // sort before it can't belong to the first kChannels. Take stations 1 to 99, where 5 has
        // no path and 99 is read last: the heap is full with 5 at the front, and 99 replaces it.
        if (qsizetype(kept.size()) == newslimits::kChannels) {
            if (!before(e, kept.front()))
                continue;
            // pop_heap only moves the front to the back of the vector and restores the heap over
            // the rest, so pop_back has to follow it.
            std::pop_heap(kept.begin(), kept.end(), before);
            kept.pop_back();
        }
        // The label plays no part in the order, so it is read and cut only for entries that are
        // kept.
        e.channel.label = shownText(o, QLatin1StringView("label"), newslimits::kStationLabel);
        kept.push_back(std::move(e));
        std::push_heap(kept.begin(), kept.end(), before);
    }
    // The map sorts its keys as text, with "10" before "2": strip order decides which stations are
    // kept but isn't carried in the result.
    QMap<QString, StationChannel> map;
    for (Entry &e : kept)
        map.insert(e.number, std::move(e.channel)); // numbers alike once cut: one stays
    return map;
}

} // namespace

std::optional<NewsStatus> news(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    using namespace newslimits;
    NewsStatus n;
    n.towerLive = readFlag(o, L("tower_live"), false);
    n.takeover = readFlag(o, L("takeover"), false);
    // an empty text counts as missing for these two
    const QString hls = address(o, L("hls_url"));
    // Assigned only when there is something to assign, so the initialisers in NewsStatus stand for
    // a missing, empty or overlong address, and likewise for an empty mode.
    if (!hls.isEmpty())
        n.hlsURL = hls;
    const QString mode = shownText(o, L("mode"), kText);
    if (!mode.isEmpty())
        n.mode = mode;
    n.youtubeID = shownText(o, L("youtube_id"), kText);
    n.tagline = shownText(o, L("tagline"), kText);
    n.programTitle = shownText(o, L("program_title"), kText);
    n.programNote = shownText(o, L("program_note"), kText);
    n.nextBroadcast = shownText(o, L("next_broadcast"), kText);
    n.nextBroadcastLabel = shownText(o, L("next_broadcast_label"), kText);
    // Every line is looked at (one that is not a text drops them all), the first few kept.
    const QJsonValue ticker = member(o, L("ticker"));
    const QJsonArray lines = ticker.isArray() ? ticker.toArray() : QJsonArray();
    // True for an empty array as well, where the loop below simply doesn't run. Of 30 texts the
    // first 24 are kept, but if the 30th is a number, none are.
    const bool allText
        = std::all_of(lines.begin(), lines.end(), [](const QJsonValue &l) { return l.isString(); });
    for (qsizetype i = 0; allText && i < std::min(lines.size(), kTickerLines); ++i)
        n.ticker.append(textutil::shortened(lines[i].toString(), kTickerLine));

    const QJsonValue ch = member(o, L("channels"));
    if (ch.isObject()) {
        // When channels() refuses the map, n.channels stays empty and the rest of the news block
        // is still used.
        if (auto map = channels(ch.toObject()))
            n.channels = std::move(*map);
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
    // One unreadable market empties this list but leaves the tapes count as read.
    c.markets = readList<TapeMarket>(o, L("markets"), market);
    return c;
}

std::optional<TVStatus> status(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    TVStatus s;
    // A missing or mistyped news block becomes the placeholder, a missing catalog an empty summary
    // with 0 tapes; neither fails the status.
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
    // Tapes without an id all get 0 and so compare equal under Tape's operator==.
    t.id = readInt(o, L("id"), 0);
    t.title = readText(o, L("title"));
    t.meetingDate = text(member(o, L("meeting_date")));
    t.market = readRecord<TapeMarket>(o, L("market"), market);
    // An absent body stays nullopt, whereas an absent market above becomes a market with empty
    // fields.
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
    // The defaults 1 and 60 repeat the initialisers in TapePage and must change together with
    // them.
    p.page = readInt(o, L("page"), 1);
    p.perPage = readInt(o, L("per_page"), 60);
    // An item that isn't an object empties the whole page while total keeps the hub's number, so
    // no items with a positive total is possible.
    p.items = readList<Tape>(o, L("items"), tape);
    return p;
}

std::optional<TranscriptResult> transcript(const QJsonValue &v)
{
    if (!v.isObject())
        return std::nullopt;
    const QJsonObject o = v.toObject();
    TranscriptResult r;
    // Passes the record's own initial value as the default, so "none" is spelled only in
    // TranscriptResult.
    r.status = readText(o, L("status"), r.status);
    r.text = readText(o, L("text"));
    r.words = readInt(o, L("words"), 0);
    return r;
}

// For {} this gives placeholder news and an empty catalog, not nullopt.
std::optional<TVStatus> statusBody(const QByteArray &b)
{
    return bodyOf<TVStatus>(b, status);
}
std::optional<TapePage> pageBody(const QByteArray &b)
{
    return bodyOf<TapePage>(b, page);
}
std::optional<Tape> tapeBody(const QByteArray &b)
{
    return bodyOf<Tape>(b, tape);
}
// For {} this gives status "none", empty text and 0 words.
std::optional<TranscriptResult> transcriptBody(const QByteArray &b)
{
    return bodyOf<TranscriptResult>(b, transcript);
}

} // namespace hubread
