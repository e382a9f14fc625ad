#pragma once
// The catalogue of a library hub: the recordings the indexer found, changed while the hub
// serves. Changes become visible together when published: the search index and a new snapshot
// of the pages and the status, which answers already in progress keep reading.
#include "catalogue.h"

#include <QJsonObject>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct sqlite3;

struct LibraryTape {
    qint64 id = 0;
    QString relPath; // inside the library, '/' between folders
    QString path; // absolute, symlinks resolved
    QString signature; // the stat of the file and its sidecars: a change means indexing again
    QString marketSlug;
    QString marketName;
    QString stateCode;
    QString sortKey; // meeting date for "newest first"
    QJsonObject record; // the wire record without its market
    // The transcript's sidecar (.txt, else .vtt or .srt) and the timed one the captions come
    // from (.vtt, else .srt); read again when asked for, so the catalogue holds no text.
    QString transcriptPath;
    QString captionsPath;
    qint64 transcriptWords = 0;
    double duration = 0;
    bool copyVideo = false; // H.264 already: copied into the stream, not transcoded
    bool copyAudio = false; // AAC already
    bool hasAudio = false;
    QString mediaKey; // the stream's folder in the media cache
};

class LibraryCatalogue {
public:
    // mediaUrl: the base address of the media cache when a web server in front serves it;
    // empty when this hub serves the streams.
    explicit LibraryCatalogue(QString mediaUrl);
    ~LibraryCatalogue();

    void put(std::shared_ptr<const LibraryTape> tape, const QString &transcriptText);
    void remove(qint64 id);
    // Makes the puts and removes so far visible to pages, records and the status.
    void publish();

    std::shared_ptr<const LibraryTape> tape(qint64 id) const; // as published
    QByteArray summaryJson() const;
    QByteArray pageJson(const PageQuery &query) const;
    QByteArray tapeJson(const LibraryTape &t) const;
    int64_t lastModified() const;
    qint64 size() const;

private:
    struct Entry {
        std::shared_ptr<const LibraryTape> tape;
        QByteArray listJson;
    };
    struct Snapshot {
        std::vector<Entry> order; // newest meeting first
        std::map<qint64, size_t> byId;
        std::map<QString, QJsonObject> markets;
        QByteArray summary;
        int64_t modified = 0;
    };
    std::shared_ptr<const Snapshot> snapshot() const;
    std::vector<qint64> matching(const QString &q) const; // under dbMutex_
    QJsonObject wireRecord(const LibraryTape &t, const QJsonObject &market) const;

    QString mediaUrl_;
    mutable std::mutex mutex_; // tapes_, snapshot_, changed_
    std::map<qint64, std::shared_ptr<const LibraryTape>> tapes_;
    std::shared_ptr<const Snapshot> snapshot_;
    bool changed_ = true;
    // Search index rows to write at the next publish: title and transcript, or none to delete.
    std::map<qint64, std::optional<std::pair<QString, QString>>> pending_;
    sqlite3 *db_ = nullptr;
    mutable std::mutex dbMutex_; // db_; taken before mutex_ when both are held
};
