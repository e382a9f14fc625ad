#pragma once
// The demo catalogue: markets, tapes and transcripts, read once from JSON and searched with FTS5.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

struct HubTape {
    qint64 id = 0;
    QString marketSlug;
    QString sortKey; // date for "newest first"; empty sorts last
    QJsonObject record; // the full wire record, documents included
    QString stream; // media variant ("a".."d"), "missing" (answers 404) or empty (no stream)
    bool absoluteStream = false; // stream_url is a full address on this hub
    QString transcriptStatus = QStringLiteral("none");
    QString transcriptText;
    qint64 transcriptWords = 0;
    QByteArray listJson; // the record as a list item (no documents), ready to splice into a page
};

struct PageQuery {
    qint64 page = 1;
    qint64 perPage = 60;
    QString market;
    QString q;
};

class Catalogue {
public:
    static constexpr qint64 maxPerPage = 200;
    static constexpr qint64 defaultPerPage = 60;

    // Reads the catalogue JSON; throws std::runtime_error when it cannot.
    explicit Catalogue(const QByteArray &json);

    // The catalogue JSON with its first market at `tapes` tapes: the market's own tapes, then
    // made-up ones modelled on them in turn (ids from 1000000, "Session N" titles, dates walking
    // back from 2026, streams a to d, no transcripts); below its own count, its first ones. The
    // same for the same input.
    static QByteArray scaled(const QByteArray &json, qint64 tapes);
    ~Catalogue();

    QByteArray summaryJson() const { return summary_; } // the "reelhaven" object
    QJsonObject summary() const;
    QByteArray pageJson(const PageQuery &query) const;
    const HubTape *tape(qint64 id) const;
    std::vector<qint64> ids() const;

    // Gives the tapes marked so a stream_url that is a full address on this hub.
    void setBaseUrl(const QString &base);

    // A replacement title for one tape (the markup switch); empty clears it.
    void setTitleOverride(qint64 id, const QString &title);
    void clearOverrides();
    qint64 newestTapeId(const QString &market) const;

    // The full record as served, with any override applied.
    QByteArray tapeJson(const HubTape &t) const;

private:
    std::vector<int> matching(const QString &q) const; // indexes into tapes_
    QByteArray itemJson(const HubTape &t) const;

    std::vector<HubTape> tapes_; // newest meeting first
    std::map<qint64, size_t> byId_;
    QByteArray summary_;
    QJsonObject summaryObject_;
    sqlite3 *db_ = nullptr;
    mutable std::mutex dbMutex_;
    mutable std::mutex overrideMutex_;
    std::map<qint64, QString> titleOverrides_;
};

// A text as the search index keeps it and a query is matched: compatibility forms composed, and
// letters the index's accent folding leaves alone spelt out (œ oe, æ ae, ß ss, ø o, ł l ...), so
// that with the index's own folding of accents and case "Cœur brûlé" and "coeur brule" are alike.
QString searchFolded(const QString &text);

// Words of a search text as the FTS index sees them, each quoted, joined by AND.
// Empty when the text holds no word at all.
std::string ftsQueryFor(const QString &q);
