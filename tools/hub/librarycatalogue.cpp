/*
 * Holds the recordings in memory and answers list, detail and search requests as JSON. put() and
 * remove() just collect changes; publish() turns them into an immutable snapshot plus matching
 * rows in a full-text index, and readers work from the snapshot they picked up. mutex_ guards the
 * collected state and the snapshot pointer, dbMutex_ the pairing of index and snapshot. Where both
 * are needed, dbMutex_ is taken first.
 */
#include "librarycatalogue.h"

#include "answers.h"

#include <QJsonArray>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

// Trailing slashes are cut because wireRecord() adds its own before "streams". The index lives in
// memory and is filled anew in each process.
LibraryCatalogue::LibraryCatalogue(QString mediaUrl) : mediaUrl_(std::move(mediaUrl))
{
    while (mediaUrl_.endsWith(QLatin1Char('/')))
        mediaUrl_.chop(1);
    if (sqlite3_open_v2(
            ":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
            != SQLITE_OK
        || sqlite3_exec(db_,
               "CREATE VIRTUAL TABLE tapes USING fts5(title, transcript, "
               "tokenize = 'unicode61 remove_diacritics 2');",
               nullptr, nullptr, nullptr)
            != SQLITE_OK)
        throw std::runtime_error(std::string("search index: ") + sqlite3_errmsg(db_));
    publish();
}

LibraryCatalogue::~LibraryCatalogue()
{
    sqlite3_close(db_);
}

// Not visible to readers until publish(). A second put for the same id replaces the waiting text.
void LibraryCatalogue::put(std::shared_ptr<const LibraryTape> tape, const QString &transcriptText)
{
    std::lock_guard lock(mutex_);
    // The title and id are read here, before the next line moves the tape away.
    pending_[tape->id] = std::pair(tape->record.value(QStringLiteral("title")).toString(), transcriptText);
    tapes_[tape->id] = std::move(tape);
    changed_ = true;
}

void LibraryCatalogue::remove(qint64 id)
{
    std::lock_guard lock(mutex_);
    if (tapes_.erase(id) > 0) {
        // An empty entry tells publish() to delete the row. It also overrides a put still waiting,
        // in which case the delete finds nothing.
        pending_[id] = std::nullopt;
        changed_ = true;
    }
}

// Adds what depends on the catalogue rather than the file. Without a media URL the stream is
// addressed by id, as in "/streams/42/index.m3u8"; with one, by mediaKey below that URL.
QJsonObject LibraryCatalogue::wireRecord(const LibraryTape &t, const QJsonObject &market) const
{
    QJsonObject r = t.record;
    r.insert(QStringLiteral("market"), market);
    r.insert(QStringLiteral("stream_url"),
        mediaUrl_.isEmpty()
            ? QStringLiteral("/streams/%1/index.m3u8").arg(t.id)
            : mediaUrl_ + QStringLiteral("/streams/") + t.mediaKey + QStringLiteral("/index.m3u8"));
    return r;
}

// Copies the state under a short lock, builds the new snapshot without it, then writes the index
// and swaps the pointer under dbMutex_. Returns at once when nothing has changed.
void LibraryCatalogue::publish()
{
    std::vector<std::shared_ptr<const LibraryTape>> tapes;
    std::map<qint64, std::optional<std::pair<QString, QString>>> rows;
    {
        std::lock_guard lock(mutex_);
        if (!changed_)
            return;
        // Cleared together with the copy: a put that arrives during the build sets it again and is
        // left for the next publish.
        changed_ = false;
        for (const auto &[id, t] : tapes_)
            tapes.push_back(t);
        rows.swap(pending_);
    }
    auto next = std::make_shared<Snapshot>();
    std::map<QString, qint64> counts;
    for (const auto &t : tapes) {
        ++counts[t->marketSlug];
        // The first tape met with a slug supplies the market's name and state; later ones just add
        // to the count.
        if (!next->markets.count(t->marketSlug))
            next->markets[t->marketSlug] = QJsonObject{{QStringLiteral("slug"), t->marketSlug},
                {QStringLiteral("name"), t->marketName}, {QStringLiteral("state_code"), t->stateCode}};
    }
    // The counts must be in place before the records are built below, since those embed the market
    // object.
    for (auto &[slug, m] : next->markets)
        m.insert(QStringLiteral("tapes"), counts[slug]);
    // Newest first, undated last. The id settles equal dates, so pages keep the same order between
    // requests.
    std::sort(tapes.begin(), tapes.end(), [](const auto &a, const auto &b) {
        if (a->sortKey != b->sortKey)
            return a->sortKey > b->sortKey;
        return a->id > b->id;
    });
    next->order.reserve(tapes.size());
    // List entries are serialised once here, so pageJson() can join ready text. Documents are left
    // out of lists; tapeJson() keeps them.
    for (auto &t : tapes) {
        QJsonObject item = wireRecord(*t, next->markets[t->marketSlug]);
        item.remove(QStringLiteral("documents"));
        // The size before the push is the position the tape is about to get. This has to come
        // before t is moved.
        next->byId[t->id] = next->order.size();
        next->order.push_back({std::move(t), answers::compact(item)});
    }
    std::vector<QJsonObject> markets;
    for (const auto &[slug, m] : next->markets)
        markets.push_back(m);
    std::sort(markets.begin(), markets.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("name"))
                   .toString()
                   .localeAwareCompare(b.value(QStringLiteral("name")).toString())
            < 0;
    });
    QJsonArray list;
    for (const QJsonObject &m : markets)
        list.append(m);
    next->summary = answers::compact(QJsonObject{
        {QStringLiteral("tapes"), qint64(next->order.size())}, {QStringLiteral("markets"), list}});
    next->modified = answers::nowSeconds();

    // The index and the snapshot change together: a search sees both old or both new.
    std::lock_guard db(dbMutex_);
    // One transaction for the whole batch, rather than one for each row.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_stmt *erase = nullptr;
    sqlite3_prepare_v2(
        db_, "INSERT OR REPLACE INTO tapes(rowid, title, transcript) VALUES (?, ?, ?)", -1, &insert, nullptr);
    sqlite3_prepare_v2(db_, "DELETE FROM tapes WHERE rowid = ?", -1, &erase, nullptr);
    // Just the rows that changed since the last publish; the id serves as rowid, so a new text
    // replaces the old one.
    for (const auto &[id, row] : rows) {
        sqlite3_stmt *st = row ? insert : erase;
        sqlite3_bind_int64(st, 1, id);
        if (row) {
            const QByteArray title = searchFolded(row->first).toUtf8();
            const QByteArray text = searchFolded(row->second).toUtf8();
            // SQLite is told to copy the text, since title and text are gone by the time the
            // statement runs.
            sqlite3_bind_text(st, 2, title.constData(), int(title.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(insert);
    sqlite3_finalize(erase);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    std::lock_guard lock(mutex_);
    snapshot_ = std::move(next);
}

// The caller shares ownership, so a publish in the meantime doesn't pull the data from under it.
std::shared_ptr<const LibraryCatalogue::Snapshot> LibraryCatalogue::snapshot() const
{
    std::lock_guard lock(mutex_);
    return snapshot_;
}

// Looks in the published snapshot: a tape that was put but not yet published gives null.
std::shared_ptr<const LibraryTape> LibraryCatalogue::tape(qint64 id) const
{
    const auto s = snapshot();
    auto it = s->byId.find(id);
    return it == s->byId.end() ? nullptr : s->order[it->second].tape;
}

QByteArray LibraryCatalogue::summaryJson() const
{
    return snapshot()->summary;
}
int64_t LibraryCatalogue::lastModified() const
{
    return snapshot()->modified;
}
qint64 LibraryCatalogue::size() const
{
    return qint64(snapshot()->order.size());
}

// The market comes from the current snapshot, which may be newer than t; if it has gone from
// there, an empty object stands in.
QByteArray LibraryCatalogue::tapeJson(const LibraryTape &t) const
{
    const auto s = snapshot();
    auto m = s->markets.find(t.marketSlug);
    return answers::compact(wireRecord(t, m == s->markets.end() ? QJsonObject() : m->second));
}

// The caller holds dbMutex_. The ids come in no promised order, and a query that yields no
// expression or can't be prepared matches nothing.
std::vector<qint64> LibraryCatalogue::matching(const QString &q) const
{
    std::vector<qint64> rows;
    const std::string expr = ftsQueryFor(q);
    if (expr.empty())
        return rows;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT rowid FROM tapes WHERE tapes MATCH ?", -1, &st, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_bind_text(st, 1, expr.c_str(), int(expr.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return rows;
}

// Gives one page of the list, filtered by market and search text. A search takes index and
// snapshot under one lock; plain listing needs no index and doesn't wait for it.
QByteArray LibraryCatalogue::pageJson(const PageQuery &query) const
{
    std::shared_ptr<const Snapshot> s;
    std::vector<qint64> hits;
    if (!query.q.trimmed().isEmpty()) {
        std::lock_guard db(dbMutex_); // the snapshot the index was written with
        s = snapshot();
        hits = matching(query.q);
    } else {
        s = snapshot();
    }
    // Odd requests are pulled into range: a page size of 0 becomes 1, and so does page -3.
    const qint64 perPage = std::clamp<qint64>(query.perPage, 1, Catalogue::maxPerPage);
    const qint64 page = std::max<qint64>(query.page, 1);
    std::vector<size_t> positions;
    if (!query.q.trimmed().isEmpty()) {
        for (qint64 id : hits)
            if (auto it = s->byId.find(id); it != s->byId.end())
                positions.push_back(it->second);
        // Positions follow the snapshot's order, so sorting them puts the hits newest first.
        std::sort(positions.begin(), positions.end());
    }
    const bool searching = !query.q.trimmed().isEmpty();
    const size_t count = searching ? positions.size() : s->order.size();
    // Page 3 with 20 per page starts at 40, so matches 40 to 59, counted from zero, are written.
    const qint64 first = (page - 1) * perPage;
    qint64 total = 0;
    QByteArray items;
    for (size_t i = 0; i < count; ++i) {
        const Entry &e = s->order[searching ? positions[i] : i];
        if (!query.market.isEmpty() && e.tape->marketSlug != query.market)
            continue;
        if (total >= first && total < first + perPage) {
            if (!items.isEmpty())
                items += ',';
            items += e.listJson;
        }
        // Counting goes on past the page, because total covers the matches on other pages too.
        ++total;
    }
    return "{\"total\":" + QByteArray::number(total) + ",\"page\":" + QByteArray::number(page)
        + ",\"per_page\":" + QByteArray::number(perPage) + ",\"items\":[" + items + "]}";
}
