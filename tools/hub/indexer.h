#pragma once
// Finds the recordings of a library folder and keeps the catalogue in step with it: a walk at
// start, then inotify, walking again once the folder has been quiet for a second. Only what is
// new or changed (the file's or a sidecar's size and time) is probed and read again. The walk
// leaves out names starting with '.', the top-level live/ folder and the media cache, and follows
// a symlink only when it stays inside the library.
#include "librarycatalogue.h"
#include "probe.h"
#include "sidecars.h"

#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

class Indexer {
public:
    // root and mediaDir as given; probeJobs ffprobes at once.
    Indexer(const QString &root, const QString &mediaDir, LibraryCatalogue &catalogue, Prober &prober,
        int probeJobs);
    ~Indexer();

    // One walk: probes what is new or changed, drops what went, publishes. The first prints
    // "probed N of M" now and then when there is much to probe.
    void scan(bool first);
    // Watches the folders (inotify) on a thread of its own and walks again after changes.
    void watch();
    // Ends walks and the watcher soon; stop() then waits for them.
    void requestStop();
    void stop();
    std::vector<std::shared_ptr<const LibraryTape>> tapes() const;
    // Called on the indexing thread for every recording indexed anew.
    std::function<void(const LibraryTape &)> onIndexed;

private:
    struct Found;
    void walk(const QByteArray &dir, const QString &rel, int depth, bool settle, std::vector<Found> &found);
    std::shared_ptr<LibraryTape> build(const Found &f, QString *transcript);
    qint64 idFor(const QString &rel);
    void skipped(const QString &rel, const QString &signature, const QString &why);
    void run();

    QString root_;
    QByteArray rootReal_;
    QByteArray mediaReal_;
    QString libraryName_;
    LibraryCatalogue &catalogue_;
    Prober &prober_;
    int probeJobs_;

    mutable std::mutex mutex_; // known_, ids_, reported_
    std::map<QString, std::shared_ptr<const LibraryTape>> known_; // by relPath
    std::map<qint64, QString> ids_;
    std::map<QString, QString> reported_; // relPath -> signature last logged as skipped
    std::set<std::pair<qulonglong, qulonglong>> seenDirs_; // (device, inode) in this walk
    bool settling_ = false; // a file changed too lately to read; walk again soon

    int inotify_ = -1;
    int wake_ = -1;
    bool watchesFull_ = false;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// The transcript text of a recording, read again from its sidecar; none when it has none now.
std::optional<QString> transcriptOf(const LibraryTape &t);
// The cues its captions come from; none when it has none now.
std::optional<QList<Cue>> captionCuesOf(const LibraryTape &t);
