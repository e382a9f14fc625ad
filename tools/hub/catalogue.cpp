/*
 * Turns the catalogue JSON into tape records sorted newest first, with list items already
 * serialized and an in-memory full-text index, then answers pages, lookups and searches from them.
 * The constructor does the parsing and indexing. A tape's position in tapes_ is also its value in
 * byId_ and its rowid in the index, so the vector must not be reordered or resized afterwards.
 * setBaseUrl rewrites records without a lock and therefore belongs before any concurrent reading.
 * Title overrides sit in their own map and are applied as JSON is written.
 */
#include "catalogue.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <set>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Keys are compared as plain strings, so both forms have the same width: "2024-05-07T19:00" gives
// "2024-05-07", while "2024" or "2024-05" gives "2024-00-00", which sorts as older than every full
// date of that year. Anything else gives an empty key.
QString sortKeyOf(const QJsonValue &date)
{
    static const QRegularExpression full(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    static const QRegularExpression year(QStringLiteral("^\\d{4}"));
    const QString d = date.toString();
    if (full.match(d).hasMatch())
        return d.left(10);
    if (year.match(d).hasMatch())
        return d.left(4) + QStringLiteral("-00-00");
    return {};
}

// Counts the steps from whitespace to non-whitespace, so runs of spaces and blanks at either end
// add nothing.
qint64 wordCount(const QString &text)
{
    qint64 n = 0;
    bool in = false;
    for (QChar c : text) {
        const bool space = c.isSpace();
        if (!space && !in)
            ++n;
        in = !space;
    }
    return n;
}

// Accepts SQLITE_ROW and SQLITE_DONE as well, because the result of sqlite3_step is passed here
// along with those of open, prepare and exec.
void check(int rc, sqlite3 *db, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

QString searchFolded(const QString &text)
{
    // Compatibility forms first (ﬁ, full-width letters); the index's tokenizer then drops
    // accents and case. It keeps letters that are not an accented letter, so they go here.
    static const std::pair<char16_t, const char16_t *> kLetters[] = {{u'œ', u"oe"}, {u'Œ', u"OE"},
        {u'æ', u"ae"}, {u'Æ', u"AE"}, {u'ß', u"ss"}, {u'ẞ', u"SS"}, {u'ø', u"o"}, {u'Ø', u"O"}, {u'ł', u"l"},
        {u'Ł', u"L"}, {u'đ', u"d"}, {u'Đ', u"D"}, {u'ı', u"i"}, {u'þ', u"th"}, {u'Þ', u"TH"}};
    const QString composed = text.normalized(QString::NormalizationForm_KC);
    QString out;
    out.reserve(composed.size());
    // Each letter in the table is a single UTF-16 unit, so going unit by unit copies surrogate
    // pairs through unchanged.
    for (const QChar c : composed) {
        const auto *hit = std::find_if(
            std::begin(kLetters), std::end(kLetters), [c](const auto &l) { return l.first == c.unicode(); });
        if (hit != std::end(kLetters))
            out += QString::fromUtf16(hit->second);
        else
            out += c;
    }
    return out;
}

// Collects runs of letters, numbers and marks and ends a word at anything else: budget, 5-year
// becomes "budget" AND "5" AND "year". The quotes also keep a typed OR or NEAR from being read as
// an operator. The text is folded just as the indexed text was, or words with letters such as œ
// would not meet.
std::string ftsQueryFor(const QString &typed)
{
    const QString q = searchFolded(typed);
    std::string out;
    QString word;
    auto flush = [&] {
        if (word.isEmpty())
            return;
        if (!out.empty())
            out += " AND ";
        out += '"' + word.toStdString() + '"'; // only letters and digits: nothing to escape
        word.clear();
    };
    // Whole code points are classified here, since half of a surrogate pair would not count as a
    // letter and would break the word.
    for (char32_t c : q.toUcs4()) {
        const QString s = QString::fromUcs4(&c, 1);
        if (QChar::isLetterOrNumber(c) || QChar::isMark(c))
            word += s;
        else
            flush();
    }
    flush();
    return out;
}

Catalogue::Catalogue(const QByteArray &json)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (!doc.isObject())
        throw std::runtime_error("catalogue is not a JSON object: " + err.errorString().toStdString());
    const QJsonObject root = doc.object();

    std::map<QString, QJsonObject> markets; // slug -> market record without its count
    // The map sorts by slug; this list keeps the order of the JSON for the summary.
    std::vector<QString> marketOrder;
    for (const QJsonValue &m : root.value(QStringLiteral("markets")).toArray()) {
        const QJsonObject o = m.toObject();
        const QString slug = o.value(QStringLiteral("slug")).toString();
        markets[slug] = QJsonObject{{QStringLiteral("slug"), slug},
            {QStringLiteral("name"), o.value(QStringLiteral("name"))},
            {QStringLiteral("state_code"), o.value(QStringLiteral("state_code"))}};
        marketOrder.push_back(slug);
    }
    std::map<QString, qint64> counts;
    const QJsonArray tapes = root.value(QStringLiteral("tapes")).toArray();
    // The counts have to be complete before the records are built, because each record embeds a
    // copy of its market's object with the count in it. A market without tapes gets 0.
    for (const QJsonValue &v : tapes)
        ++counts[v.toObject().value(QStringLiteral("market")).toString()];
    for (auto &[slug, m] : markets)
        m.insert(QStringLiteral("tapes"), counts[slug]);

    for (const QJsonValue &v : tapes) {
        const QJsonObject in = v.toObject();
        HubTape t;
        t.id = in.value(QStringLiteral("id")).toInteger();
        t.marketSlug = in.value(QStringLiteral("market")).toString();
        t.sortKey = sortKeyOf(in.value(QStringLiteral("meeting_date")));
        t.stream = in.value(QStringLiteral("stream")).toString();
        t.absoluteStream = in.value(QStringLiteral("stream_absolute")).toBool();
        const QJsonObject tr = in.value(QStringLiteral("transcript")).toObject();
        if (!tr.isEmpty()) {
            t.transcriptStatus = tr.value(QStringLiteral("status")).toString(QStringLiteral("none"));
            t.transcriptText = tr.value(QStringLiteral("text")).toString();
            t.transcriptWords = wordCount(t.transcriptText);
        }

        // The wire record; an absent key in the data stays absent on the wire.
        QJsonObject r;
        r.insert(QStringLiteral("id"), t.id);
        r.insert(QStringLiteral("title"), in.value(QStringLiteral("title")));
        if (in.contains(QStringLiteral("meeting_date")))
            r.insert(QStringLiteral("meeting_date"), in.value(QStringLiteral("meeting_date")));
        auto market = markets.find(t.marketSlug);
        // A tape whose market isn't listed goes out without this key, but keeps its slug and can
        // still be filtered by it.
        if (market != markets.end())
            r.insert(QStringLiteral("market"), market->second);
        if (in.contains(QStringLiteral("body")))
            r.insert(QStringLiteral("body"), in.value(QStringLiteral("body")));
        // Any non-empty stream gets an address made from the tape's id, "missing" included. It
        // starts as a path on the hub; setBaseUrl makes the marked ones absolute.
        if (!t.stream.isEmpty())
            r.insert(QStringLiteral("stream_url"), QStringLiteral("/streams/%1/index.m3u8").arg(t.id));
        r.insert(QStringLiteral("size_bytes"), in.value(QStringLiteral("size_bytes")).toInteger());
        r.insert(QStringLiteral("has_agenda"), in.value(QStringLiteral("has_agenda")).toBool());
        // True for any non-empty transcript object whatever its status, whereas the search index
        // below takes only the text of archived ones.
        r.insert(QStringLiteral("has_transcript"), !tr.isEmpty());
        r.insert(QStringLiteral("video_url"), in.value(QStringLiteral("video_url")));
        if (in.contains(QStringLiteral("location")))
            r.insert(QStringLiteral("location"), in.value(QStringLiteral("location")));
        r.insert(QStringLiteral("documents"), in.value(QStringLiteral("documents")).toArray());
        t.record = r;
        // Serialized once here so that pageJson can join ready bytes. Whatever changes the record
        // later must rebuild this too, as setBaseUrl does.
        QJsonObject item = r;
        item.remove(QStringLiteral("documents"));
        t.listJson = compact(item);
        tapes_.push_back(std::move(t));
    }
    // Descending keys put the newest first and the empty ones last; on equal dates the higher id
    // leads. Positions are final only after this, so byId_ and the index are filled below it.
    std::stable_sort(tapes_.begin(), tapes_.end(), [](const HubTape &a, const HubTape &b) {
        if (a.sortKey != b.sortKey)
            return a.sortKey > b.sortKey;
        return a.id > b.id;
    });
    for (size_t i = 0; i < tapes_.size(); ++i)
        byId_[tapes_[i].id] = i;

    QJsonArray marketList;
    for (const QString &slug : marketOrder)
        marketList.append(markets[slug]);
    summaryObject_ = QJsonObject{
        {QStringLiteral("tapes"), qint64(tapes_.size())}, {QStringLiteral("markets"), marketList}};
    summary_ = compact(summaryObject_);

    // Search index: one row per tape, rowid = position in tapes_.
    check(
        sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), db_, "open");
    // The BEGIN leaves a transaction open that takes in all the inserts, until the COMMIT at the
    // end. With both texts in one row, a search can find one of its words in the title and another
    // in the transcript.
    check(sqlite3_exec(db_,
              "CREATE VIRTUAL TABLE tapes USING fts5(title, transcript, "
              "tokenize = 'unicode61 remove_diacritics 2');"
              "BEGIN;",
              nullptr, nullptr, nullptr),
        db_, "create index");
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(
              db_, "INSERT INTO tapes(rowid, title, transcript) VALUES (?, ?, ?)", -1, &insert, nullptr),
        db_, "prepare insert");
    for (size_t i = 0; i < tapes_.size(); ++i) {
        const HubTape &t = tapes_[i];
        const QByteArray title = searchFolded(t.record.value(QStringLiteral("title")).toString()).toUtf8();
        const QByteArray text = t.transcriptStatus == QLatin1String("archived")
            ? searchFolded(t.transcriptText).toUtf8()
            : QByteArray();
        sqlite3_bind_int64(insert, 1, qint64(i));
        sqlite3_bind_text(insert, 2, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db_, "insert");
        // A statement that has been stepped must be reset before new values can be bound for the
        // next tape.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr), db_, "commit");
}

QByteArray Catalogue::scaled(const QByteArray &json, qint64 tapes)
{
    QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonArray markets = root.value(QStringLiteral("markets")).toArray();
    if (markets.isEmpty())
        throw std::runtime_error("the catalogue has no market to grow");
    const QString slug = markets.first().toObject().value(QStringLiteral("slug")).toString();
    QJsonArray all = root.value(QStringLiteral("tapes")).toArray();
    std::vector<QJsonObject> models;
    // Only tapes of the first market serve as models; those of other markets stay in the list
    // untouched.
    for (const QJsonValue &v : all)
        if (v.toObject().value(QStringLiteral("market")).toString() == slug)
            models.push_back(v.toObject());
    if (models.empty())
        throw std::runtime_error("the catalogue's first market has no tape to model others on");
    if (tapes < qint64(models.size())) {
        // Fewer than it has: the market keeps its first ones.
        QJsonArray kept;
        qint64 seen = 0;
        // The counter moves only for tapes of this market, because the first test lets the others
        // through before it is reached. With tapes at 2, those seen as 0 and 1 stay and the rest
        // are dropped.
        for (const QJsonValue &v : all)
            if (v.toObject().value(QStringLiteral("market")).toString() != slug || seen++ < tapes)
                kept.append(v);
        root.insert(QStringLiteral("tapes"), kept);
        return QJsonDocument(root).toJson(QJsonDocument::Compact);
    }
    static const char *const streams[] = {"a", "b", "c", "d"};
    // k carries on from the market's own count. With 3 tapes of its own, the first made-up one has
    // k = 3: modelled on the first tape, id 1000003, dated 9 days before 2026-12-01 (2026-11-22),
    // stream "d".
    for (qint64 k = qint64(models.size()); k < tapes; ++k) {
        QJsonObject t = models[size_t(k) % models.size()];
        const qint64 id = 1000000 + k;
        const qint64 day = k * 3; // a meeting every three days, walking back
        const QDate date = QDate(2026, 12, 1).addDays(-day);
        QString title = t.value(QStringLiteral("title")).toString();
        qsizetype cut = std::min<qsizetype>(title.size(), 80);
        // If the cut would fall between the halves of a surrogate pair, it moves back by one so
        // the title doesn't end in half a character.
        if (cut < title.size() && title[cut].isLowSurrogate())
            --cut;
        title = title.left(cut) + QStringLiteral(" \u2014 Session %1").arg(k);
        t.insert(QStringLiteral("id"), id);
        t.insert(QStringLiteral("title"), title);
        t.insert(QStringLiteral("meeting_date"), date.toString(Qt::ISODate));
        t.insert(QStringLiteral("stream"), QString::fromLatin1(streams[k % 4]));
        t.insert(
            QStringLiteral("video_url"), QStringLiteral("https://video.example.org/meetings/%1").arg(id));
        t.insert(QStringLiteral("documents"), QJsonArray());
        // Both would otherwise be copied from the model. Without them the tape reports no
        // transcript and setBaseUrl leaves its stream address relative.
        t.remove(QStringLiteral("transcript"));
        t.remove(QStringLiteral("stream_absolute"));
        all.append(t);
    }
    root.insert(QStringLiteral("tapes"), all);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The path is appended with its own leading slash, so base should not end in one. The list item is
// rebuilt along with the record, or pages would go on showing the relative address. A second call
// simply replaces the first address.
void Catalogue::setBaseUrl(const QString &base)
{
    for (HubTape &t : tapes_) {
        if (!t.absoluteStream || t.stream.isEmpty())
            continue;
        t.record.insert(
            QStringLiteral("stream_url"), base + QStringLiteral("/streams/%1/index.m3u8").arg(t.id));
        QJsonObject item = t.record;
        item.remove(QStringLiteral("documents"));
        t.listJson = compact(item);
    }
}

Catalogue::~Catalogue()
{
    sqlite3_close(db_);
}

QJsonObject Catalogue::summary() const
{
    return summaryObject_;
}

std::vector<int> Catalogue::matching(const QString &q) const
{
    std::vector<int> rows;
    const std::string expr = ftsQueryFor(q);
    if (expr.empty())
        return rows;
    // Searches share one connection, so the lock covers the statement from prepare to finalize.
    std::lock_guard lock(dbMutex_);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT rowid FROM tapes WHERE tapes MATCH ?", -1, &st, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_bind_text(st, 1, expr.c_str(), int(expr.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(int(sqlite3_column_int64(st, 0)));
    sqlite3_finalize(st);
    // Rowids are positions in tapes_, so ascending order is newest first, the order in which
    // pageJson fills its pages.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// An override means serializing a changed copy of the record; otherwise the prepared bytes are
// returned. The lock guards only the map, so it is released before listJson is read.
QByteArray Catalogue::itemJson(const HubTape &t) const
{
    {
        std::lock_guard lock(overrideMutex_);
        auto it = titleOverrides_.find(t.id);
        if (it != titleOverrides_.end()) {
            QJsonObject item = t.record;
            item.remove(QStringLiteral("documents"));
            item.insert(QStringLiteral("title"), it->second);
            return compact(item);
        }
    }
    return t.listJson;
}

QByteArray Catalogue::tapeJson(const HubTape &t) const
{
    QJsonObject r = t.record;
    std::lock_guard lock(overrideMutex_);
    auto it = titleOverrides_.find(t.id);
    if (it != titleOverrides_.end())
        r.insert(QStringLiteral("title"), it->second);
    return compact(r);
}

QByteArray Catalogue::pageJson(const PageQuery &query) const
{
    const qint64 perPage = std::clamp<qint64>(query.perPage, 1, maxPerPage);
    const qint64 page = std::max<qint64>(query.page, 1);
    // Decided by the typed text and not by the words found in it: a search for "!!!" yields no
    // words and gives an empty page with total 0, not the whole catalogue.
    const bool searching = !query.q.trimmed().isEmpty();
    std::vector<int> hits;
    if (searching)
        hits = matching(query.q);

    qint64 total = 0;
    const qint64 first = (page - 1) * perPage; // page is capped by the caller; no overflow here
    QByteArray items;
    items.reserve(int(std::min<qint64>(perPage, 200)) * 1200);
    // Counts each tape that passes the market filter but serializes only those inside the page.
    // Page 2 at 60 a page has first = 60 and writes matches 60 to 119, counted from zero. The walk
    // goes on past the page because total must cover every match.
    auto consider = [&](const HubTape &t) {
        if (!query.market.isEmpty() && t.marketSlug != query.market)
            return;
        if (total >= first && total < first + perPage) {
            if (!items.isEmpty())
                items += ',';
            items += itemJson(t);
        }
        ++total;
    };
    if (searching) {
        for (int row : hits)
            consider(tapes_[size_t(row)]);
    } else {
        for (const HubTape &t : tapes_)
            consider(t);
    }
    QByteArray out;
    out.reserve(items.size() + 80);
    // The items are already JSON, so the envelope is joined as text; parsing them back into
    // objects would waste the prepared bytes.
    out += "{\"total\":" + QByteArray::number(total) + ",\"page\":" + QByteArray::number(page)
        + ",\"per_page\":" + QByteArray::number(perPage) + ",\"items\":[" + items + "]}";
    return out;
}

// The pointer leads into tapes_ and is valid as long as the catalogue itself; null means an
// unknown id.
const HubTape *Catalogue::tape(qint64 id) const
{
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &tapes_[it->second];
}

std::vector<qint64> Catalogue::ids() const
{
    std::vector<qint64> out;
    for (const HubTape &t : tapes_)
        out.push_back(t.id);
    return out;
}

// Changes only what itemJson and tapeJson write. The record and the search index keep the first
// title, so searches still go by that one.
void Catalogue::setTitleOverride(qint64 id, const QString &title)
{
    std::lock_guard lock(overrideMutex_);
    if (title.isEmpty())
        titleOverrides_.erase(id);
    else
        titleOverrides_[id] = title;
}

void Catalogue::clearOverrides()
{
    std::lock_guard lock(overrideMutex_);
    titleOverrides_.clear();
}

// The vector is sorted newest first, so the first tape that fits is the answer. 0 means the market
// has none.
qint64 Catalogue::newestTapeId(const QString &market) const
{
    for (const HubTape &t : tapes_)
        if (market.isEmpty() || t.marketSlug == market)
            return t.id;
    return 0;
}
