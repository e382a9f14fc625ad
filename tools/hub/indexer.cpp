/*
 * Turns a folder tree into catalogue entries and keeps the two in step. scan() has walk() collect
 * recordings with their sidecars, compares their signatures with known_, lets worker threads run
 * build() on what differs and hands the results to the catalogue, where publish() makes them
 * visible. run() repeats scan() on the watcher thread when inotify or a timer asks for it. mutex_
 * is not recursive: skipped() must be called without it, idFor() with it. A first scan() has to
 * come before watch(), since walk() is what places the inotify watches.
 */
#include "indexer.h"

#include "hublog.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lower case and without the dot, because walk() looks up the lowered suffix here.
const std::set<QString> videoExtensions = {QStringLiteral("mp4"), QStringLiteral("m4v"),
    QStringLiteral("mkv"), QStringLiteral("mov"), QStringLiteral("webm"), QStringLiteral("ts"),
    QStringLiteral("mts"), QStringLiteral("m2ts"), QStringLiteral("avi"), QStringLiteral("wmv"),
    QStringLiteral("flv"), QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("ogv"),
    QStringLiteral("3gp"), QStringLiteral("mxf"), QStringLiteral("vob")};
constexpr qint64 largestSidecar = 64 * 1024 * 1024;
constexpr qint64 settleNs = 2'000'000'000; // a file changed this lately may still be being written

// Resolves symlinks and ".."; empty when the path doesn't resolve, so callers test for that before
// comparing.
QByteArray realPath(const QByteArray &path)
{
    char buf[PATH_MAX];
    return realpath(path.constData(), buf) ? QByteArray(buf) : QByteArray();
}

// Both paths must be resolved already. The added slash keeps a sibling out: "/srv/lib2/a" starts
// with "/srv/lib" but not with "/srv/lib/".
bool inside(const QByteArray &path, const QByteArray &root)
{
    return path == root || path.startsWith(root.endsWith('/') ? root : root + '/');
}

qint64 mtimeNs(const struct stat &st)
{
    return qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// The system clock, not the steady one, since the result is compared with file times, which count
// from the same epoch.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Sets *why only on failure. The size is checked before reading, so a huge file with a sidecar's
// name is not pulled into memory.
std::optional<QByteArray> readSmall(const QString &path, QString *why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = f.errorString();
        return std::nullopt;
    }
    if (f.size() > largestSidecar) {
        *why = QStringLiteral("larger than 64 MB");
        return std::nullopt;
    }
    return f.readAll();
}

} // namespace

// One recording as a walk saw it, before it is probed. An empty signature marks a file that is
// still settling: it counts as present but is not built.
struct Indexer::Found {
    QString rel; // of the recording
    QString path; // resolved
    qint64 size = 0;
    qint64 mtime = 0;
    QString market;
    QString body;
    QString stem;
    std::map<QString, QString> sidecars; // extension -> resolved path
    QString signature;
};

// At least one probe job is kept: with none, scan() would start no worker and wait for work that
// nobody does.
Indexer::Indexer(
    const QString &root, const QString &mediaDir, LibraryCatalogue &catalogue, Prober &prober, int probeJobs)
    : root_(root), catalogue_(catalogue), prober_(prober), probeJobs_(std::max(1, probeJobs))
{
    // The root is resolved once, so that link targets, which are resolved too, can be compared
    // with it as plain path prefixes.
    rootReal_ = realPath(QFile::encodeName(root));
    mediaReal_ = realPath(QFile::encodeName(mediaDir));
    libraryName_ = QFileInfo(QFile::decodeName(rootReal_)).fileName();
    // Non-blocking, because run() reads until the queue is empty and would otherwise hang on the
    // last read. A failure leaves -1, which walk() and run() test for.
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

Indexer::~Indexer()
{
    // The thread is joined before the descriptors are closed, since it may still be polling them.
    stop();
    if (inotify_ >= 0)
        close(inotify_);
    if (wake_ >= 0)
        close(wake_);
}

// Logs a problem once per path and signature, so repeated walks stay quiet until the file changes.
// It locks mutex_ itself and must not be called with it held.
void Indexer::skipped(const QString &rel, const QString &signature, const QString &why)
{
    if (stopping_)
        return; // ffprobe stopped with the hub: nothing wrong with the file
    std::lock_guard lock(mutex_);
    auto &last = reported_[rel];
    if (last == signature)
        return; // said once already for this state of the file
    last = signature;
    hubLog(QStringLiteral("skipped %1: %2").arg(rel, why));
}

// Lists one folder, pairs its recordings with their sidecars, appends them to found and then
// descends. dir is the resolved path, while rel is the path as seen from the root, link names
// included. With settle set, files changed in the last two seconds are marked as not ready.
void Indexer::walk(
    const QByteArray &dir, const QString &rel, int depth, bool settle, std::vector<Found> &found)
{
    DIR *d = opendir(dir.constData());
    if (!d) {
        // The fixed signature "dir" has the failure logged once, and scan() keeps such entries
        // when it clears out reported_.
        skipped(rel.isEmpty() ? QStringLiteral(".") : rel, QStringLiteral("dir"),
            QStringLiteral("can't read the folder (%1)").arg(QString::fromLocal8Bit(strerror(errno))));
        return;
    }
    // The watch is placed before the folder is read, so something created in between still raises
    // an event. Adding it again on a later walk just updates the existing watch. Once the limit is
    // hit, watchesFull_ stays set and run() walks on a timer as well.
    if (inotify_ >= 0 && !watchesFull_) {
        // Plain writes are left out: a long copy would raise a stream of events, while closing the
        // file raises one.
        const uint32_t mask = IN_CREATE | IN_DELETE | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB
            | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
        if (inotify_add_watch(inotify_, dir.constData(), mask) < 0 && errno == ENOSPC) {
            watchesFull_ = true;
            hubLog(QStringLiteral("too many folders to watch (fs.inotify.max_user_watches); "
                                  "looking for changes every 60 seconds instead"));
        }
    }
    struct Entry {
        QString name;
        QByteArray path;
        struct stat st;
    };
    std::vector<Entry> files;
    std::vector<Entry> dirs;
    while (dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue; // ".", "..", hidden files and partial copies some tools make
        const QByteArray path = dir + '/' + e->d_name;
        const QString name = QFile::decodeName(e->d_name);
        const QString entryRel = rel.isEmpty() ? name : rel + QLatin1Char('/') + name;
        if (depth == 0 && name == QLatin1String("live"))
            continue; // the live channel's folder
        // lstat() first, to see the link itself; stat() below then replaces st with the target's
        // data, so size, time and inode are the target's.
        struct stat st { };
        if (lstat(path.constData(), &st) != 0)
            continue; // gone since readdir
        // Without a link the path is already resolved, because dir is.
        QByteArray resolved = path;
        if (S_ISLNK(st.st_mode)) {
            if (stat(path.constData(), &st) != 0) {
                const bool loop = errno == ELOOP;
                skipped(entryRel, QStringLiteral("link"),
                    loop ? QStringLiteral("a symlink loop") : QStringLiteral("a broken symlink"));
                continue;
            }
            // The target must resolve to somewhere under the root. A link from "Ohio/old" to
            // another folder of the library passes, one to "/tmp" is logged and left out.
            resolved = realPath(path);
            if (resolved.isEmpty() || !inside(resolved, rootReal_)) {
                skipped(entryRel, QStringLiteral("link"), QStringLiteral("a symlink to outside the library"));
                continue;
            }
        }
        if (S_ISDIR(st.st_mode)) {
            // Compared in resolved form, so the media cache is left out under a link's name too.
            if (!mediaReal_.isEmpty() && realPath(resolved) == mediaReal_)
                continue;
            dirs.push_back({name, resolved, st});
        } else if (S_ISREG(st.st_mode)) {
            files.push_back({name, resolved, st});
        }
    }
    // Closed before descending, so a deep tree doesn't hold a descriptor open per level.
    closedir(d);

    // Recordings and their sidecars, by the name before the extension.
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The first two folder levels name the market and the body: "Ohio/Council/2024" gives "Ohio"
    // and "Council", and deeper levels are ignored. Files directly in the root take the library
    // folder's name as market and have no body.
    const QString market = parts.isEmpty() ? libraryName_ : parts[0];
    const QString body = parts.size() > 1 ? parts[1] : QString();
    // Keyed by name without the last extension, then by extension: "a.b.vtt" belongs to "a.b.mp4",
    // whereas "a.mp4.vtt" has the stem "a.mp4" and doesn't. The pointers lead into files, which
    // must not grow after this. If two names differ just in the extension's case, the later one
    // read wins.
    std::map<QString, std::map<QString, const Entry *>> sidecars;
    for (const Entry &f : files) {
        const QString ext = QFileInfo(f.name).suffix().toLower();
        if (ext == QLatin1String("vtt") || ext == QLatin1String("srt") || ext == QLatin1String("txt")
            || ext == QLatin1String("json"))
            sidecars[QFileInfo(f.name).completeBaseName()][ext] = &f;
    }
    const qint64 now = nowNs();
    for (const Entry &f : files) {
        if (!videoExtensions.count(QFileInfo(f.name).suffix().toLower()))
            continue;
        Found r;
        r.rel = rel.isEmpty() ? f.name : rel + QLatin1Char('/') + f.name;
        r.path = QFile::decodeName(f.path);
        r.size = f.st.st_size;
        r.mtime = mtimeNs(f.st);
        r.market = market;
        r.body = body;
        r.stem = QFileInfo(f.name).completeBaseName();
        // Size and time of the recording, then of its sidecars in extension order, such as "1000:5
        // srt:20:7 vtt:30:9". Adding, removing or touching a sidecar therefore changes it and has
        // the recording built again.
        r.signature = QStringLiteral("%1:%2").arg(r.size).arg(r.mtime);
        bool fresh = settle && now - r.mtime < settleNs;
        for (const auto &[ext, side] : sidecars[r.stem]) {
            r.sidecars[ext] = QFile::decodeName(side->path);
            r.signature += QStringLiteral(" %1:%2:%3").arg(ext).arg(side->st.st_size).arg(mtimeNs(side->st));
            fresh = fresh || (settle && now - mtimeNs(side->st) < settleNs);
        }
        // One recent sidecar holds back the whole recording, so it isn't built with half a
        // transcript. settling_ makes run() walk again soon.
        if (fresh) {
            settling_ = true;
            r.signature.clear(); // present, but not to be read yet
        }
        found.push_back(std::move(r));
    }
    for (const Entry &sub : dirs) {
        // Device and inode identify a folder whatever path led to it, which also ends cycles made
        // by links to a parent folder.
        if (!seenDirs_.insert({qulonglong(sub.st.st_dev), qulonglong(sub.st.st_ino)}).second)
            continue; // reached twice through symlinks
        walk(
            sub.path, rel.isEmpty() ? sub.name : rel + QLatin1Char('/') + sub.name, depth + 1, settle, found);
    }
}

// The caller holds mutex_, as ids_ is read and changed here. The hash is taken over the composed
// Unicode form, so both spellings of an accented name start from the same number.
qint64 Indexer::idFor(const QString &rel)
{
    // From the path, so a recording keeps its number (and its viewers' resume positions) across
    // restarts; 52 bits, so any JSON reader keeps it exact.
    const QByteArray h = QCryptographicHash::hash(
        rel.normalized(QString::NormalizationForm_C).toUtf8(), QCryptographicHash::Sha1);
    qint64 id = 0;
    for (int i = 0; i < 8; ++i)
        id = (id << 8) | uchar(h[i]);
    id &= (qint64(1) << 52) - 1;
    // On a clash the next free number is taken: if 41 belongs to another path, 42 is tried,
    // wrapping round at 52 bits. Zero is never given out.
    for (;; id = (id + 1) & ((qint64(1) << 52) - 1)) {
        if (id == 0)
            continue;
        auto it = ids_.find(id);
        if (it == ids_.end()) {
            ids_[id] = rel;
            return id;
        }
        if (it->second == rel)
            return id;
    }
}

// Probes one recording and merges what the probe, the path and the sidecars say into a new tape.
// Only a failed probe gives null; a bad sidecar is logged and the recording is listed without it.
// Runs on several workers at once, so shared maps are touched under mutex_.
std::shared_ptr<LibraryTape> Indexer::build(const Found &f, QString *transcript)
{
    QString why;
    const auto probe = prober_.probe(f.path, f.size, f.mtime, &why);
    if (!probe) {
        skipped(f.rel, f.signature, why);
        return nullptr;
    }
    auto t = std::make_shared<LibraryTape>();
    t->relPath = f.rel;
    t->path = f.path;
    t->signature = f.signature;
    t->duration = probe->duration;
    t->copyVideo = probe->videoCodec == QLatin1String("h264");
    t->hasAudio = !probe->audioCodec.isEmpty();
    t->copyAudio = probe->audioCodec == QLatin1String("aac");
    // Derived from path, size and time, so a replaced recording gets another key and doesn't share
    // one with its former content. Twenty hex digits are 80 bits of the hash.
    t->mediaKey = QString::fromLatin1(QCryptographicHash::hash(
        (f.path + QStringLiteral("\n%1\n%2").arg(f.size).arg(f.mtime)).toUtf8(), QCryptographicHash::Sha1)
                                          .toHex()
                                          .left(20));

    // Nanoseconds to milliseconds, then the local date.
    const QDate modified = QDateTime::fromMSecsSinceEpoch(f.mtime / 1'000'000).date();
    MeetingFacts facts = derivedFacts(f.stem, f.market, f.body, modified);
    auto sidecar = [&](const char *ext) -> QString {
        auto it = f.sidecars.find(QLatin1String(ext));
        return it == f.sidecars.end() ? QString() : it->second;
    };
    // The sidecar's name for the log, built from the recording's: "Ohio/a.mp4" with "vtt" becomes
    // "Ohio/a.vtt".
    auto sidecarRel = [&](const char *ext) {
        return f.rel.left(f.rel.size() - QFileInfo(f.rel).fileName().size()) + f.stem + QLatin1Char('.')
            + QLatin1String(ext);
    };
    // Facts from the path come first and the JSON is applied on top of them.
    if (const QString json = sidecar("json"); !json.isEmpty()) {
        const auto bytes = readSmall(json, &why);
        if (!bytes || !applyFactsJson(*bytes, facts, &why))
            skipped(sidecarRel("json"), f.signature, why);
    }
    // Captions from the timed transcript; the transcript from the plain one when there is one.
    for (const char *ext : {"vtt", "srt"}) {
        const QString path = sidecar(ext);
        if (path.isEmpty())
            continue;
        const auto bytes = readSmall(path, &why);
        const auto cues
            = bytes ? readCues(*bytes, QLatin1String(ext) == QLatin1String("vtt"), &why) : std::nullopt;
        // An unreadable .vtt is logged and the .srt gets its turn.
        if (!cues) {
            skipped(sidecarRel(ext), f.signature, why);
            continue;
        }
        // A file without cues counts as absent, so an empty .vtt doesn't hide a good .srt.
        if (cues->isEmpty())
            continue;
        t->captionsPath = path;
        *transcript = cuesText(*cues);
        t->transcriptPath = path;
        break;
    }
    // Replaces the transcript but leaves captionsPath alone, so captions can come from the .vtt
    // while the text comes from the .txt. A blank .txt changes nothing.
    if (const QString txt = sidecar("txt"); !txt.isEmpty()) {
        const auto bytes = readSmall(txt, &why);
        const auto text = bytes ? readUtf8(*bytes) : std::nullopt;
        if (!text)
            skipped(sidecarRel("txt"), f.signature, bytes ? QStringLiteral("not UTF-8 text") : why);
        else if (!text->trimmed().isEmpty()) {
            *transcript = *text;
            t->transcriptPath = txt;
        }
    }
    t->transcriptWords = wordsIn(*transcript);

    {
        std::lock_guard lock(mutex_);
        t->id = idFor(f.rel);
    }
    t->marketName = facts.marketName;
    t->marketSlug = slugOf(facts.marketName);
    if (t->marketSlug.isEmpty()) // a name in another script: a stable slug all the same
        t->marketSlug = QStringLiteral("market-")
            + QString::fromLatin1(
                QCryptographicHash::hash(facts.marketName.toUtf8(), QCryptographicHash::Sha1)
                    .toHex()
                    .left(10));
    t->stateCode = facts.stateCode;
    // The date part alone, so "2024-05-14T19:00" sorts as "2024-05-14". Without a date the key is
    // empty and the tape sorts last.
    t->sortKey = facts.meetingDate.value_or(QString()).left(10);
    bool agenda = false;
    for (const QJsonValue &d : facts.documents)
        agenda = agenda || d.toObject().value(QStringLiteral("kind")).toString() == QLatin1String("agenda");
    QJsonObject r{{QStringLiteral("id"), t->id}, {QStringLiteral("title"), facts.title},
        {QStringLiteral("size_bytes"), f.size}, {QStringLiteral("has_agenda"), agenda},
        {QStringLiteral("has_transcript"), t->transcriptWords > 0},
        {QStringLiteral("video_url"), facts.videoUrl}, {QStringLiteral("location"), facts.location},
        {QStringLiteral("documents"), facts.documents},
        {QStringLiteral("duration_seconds"), qRound64(t->duration)}};
    if (facts.meetingDate)
        r.insert(QStringLiteral("meeting_date"), *facts.meetingDate);
    if (!facts.bodyName.isEmpty()) {
        QString slug = slugOf(facts.bodyName);
        r.insert(QStringLiteral("body"),
            QJsonObject{{QStringLiteral("slug"), slug}, {QStringLiteral("name"), facts.bodyName},
                {QStringLiteral("kind"), facts.bodyKind}});
    }
    if (!facts.synopsis.isEmpty())
        r.insert(QStringLiteral("synopsis"), facts.synopsis);
    t->record = r;
    {
        // Forgets an earlier failure, so that a later one is logged again.
        std::lock_guard lock(mutex_);
        reported_.erase(f.rel);
    }
    return t;
}

// Walks, sorts out what is new, changed or gone, builds with up to probeJobs_ threads and returns
// once they are joined. After a stop request the remaining work is left undone.
void Indexer::scan(bool first)
{
    std::vector<Found> found;
    settling_ = false;
    seenDirs_.clear();
    // The root counts as seen from the start, so a link back to it isn't walked as a subfolder.
    struct stat st { };
    if (stat(rootReal_.constData(), &st) == 0)
        seenDirs_.insert({qulonglong(st.st_dev), qulonglong(st.st_ino)});
    // The first walk reads everything: a file still being copied fails or reads short, and is
    // read again when it changes. Later walks leave a file alone until it has been quiet a while.
    walk(rootReal_, QString(), 0, !first, found);

    // Pointers into found, which isn't changed from here on and outlives the workers.
    std::vector<const Found *> work;
    std::set<QString> present;
    {
        std::lock_guard lock(mutex_);
        for (const Found &f : found) {
            present.insert(f.rel);
            if (f.signature.isEmpty())
                continue; // settling: looked at on the next walk
            // An empty file isn't probed; if it used to have content, its old entry goes.
            if (f.size == 0) {
                auto it = known_.find(f.rel);
                if (it != known_.end()) {
                    catalogue_.remove(it->second->id);
                    known_.erase(it);
                }
                continue;
            }
            auto it = known_.find(f.rel);
            if (it == known_.end() || it->second->signature != f.signature) {
                if (reported_.count(f.rel) && reported_[f.rel] == f.signature)
                    continue; // unreadable as it stands; read again once it changes
                work.push_back(&f);
            }
        }
        // What the walk didn't find has been deleted or renamed. Its number is freed as well, so
        // ids_ doesn't keep stale paths. Settling files are in present and keep their old entry
        // meanwhile.
        for (auto it = known_.begin(); it != known_.end();) {
            if (present.count(it->first)) {
                ++it;
                continue;
            }
            catalogue_.remove(it->second->id);
            ids_.erase(it->second->id);
            it = known_.erase(it);
        }
        // Entries for vanished recordings go, but link and folder entries stay: their paths aren't
        // recordings, so they would be missing from present and be logged anew on each walk.
        for (auto it = reported_.begin(); it != reported_.end();)
            it = present.count(it->first) || it->second == QLatin1String("link")
                    || it->second == QLatin1String("dir")
                ? std::next(it)
                : reported_.erase(it);
    }
    // Done after the lock is released, because skipped() takes mutex_ itself.
    for (const Found &f : found)
        if (f.size == 0 && !f.signature.isEmpty())
            skipped(f.rel, f.signature, QStringLiteral("an empty file"));

    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    auto worker = [&] {
        // The shared counter gives each index to one worker. The stop flag is tested first, so no
        // index is taken after a stop.
        for (size_t i; !stopping_ && (i = next++) < work.size();) {
            QString transcript;
            auto t = build(*work[i], &transcript);
            {
                // The catalogue and known_ change under one lock and stay in agreement. A changed
                // recording that can't be probed any more loses its old entry.
                std::lock_guard lock(mutex_);
                auto old = known_.find(work[i]->rel);
                if (t) {
                    catalogue_.put(t, transcript);
                    known_[t->relPath] = t;
                } else if (old != known_.end()) {
                    catalogue_.remove(old->second->id);
                    known_.erase(old);
                }
            }
            // Called without the lock, so the callback may use tapes(), but several workers can be
            // in it at once.
            if (t && onIndexed)
                onIndexed(*t);
            ++done;
        }
    };
    std::vector<std::thread> workers;
    // With nothing to do no thread is started, and the loop below ends at once.
    const int n = std::min<int>(probeJobs_, int(work.size()));
    for (int i = 0; i < n; ++i)
        workers.emplace_back(worker);
    const bool loud = first && work.size() >= 50;
    auto lastPublish = std::chrono::steady_clock::now();
    while (done < work.size() && !stopping_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (std::chrono::steady_clock::now() - lastPublish >= std::chrono::seconds(2)) {
            lastPublish = std::chrono::steady_clock::now();
            catalogue_.publish(); // a large library serves what it has while it is probed
            if (loud)
                hubLog(QStringLiteral("probed %1 of %2").arg(done.load()).arg(work.size()));
        }
    }
    // The workers refer to locals of this function and must end before it returns, also after a
    // stop.
    for (std::thread &w : workers)
        w.join();
    catalogue_.publish();
    if (loud)
        hubLog(QStringLiteral("probed %1 of %1").arg(work.size()));
}

void Indexer::watch()
{
    if (inotify_ < 0)
        hubLog(QStringLiteral("inotify is not available; looking for changes every 60 seconds"));
    thread_ = std::thread([this] { run(); });
}

// The watcher's loop. Changes mark the tree dirty, and a walk follows once no event has come for a
// second, so a long run of copies leads to one walk, not hundreds.
void Indexer::run()
{
    using clock = std::chrono::steady_clock;
    bool dirty = false;
    auto last = clock::now();
    auto lastWalk = clock::now();
    const bool polling = inotify_ < 0 || watchesFull_;
    while (!stopping_) {
        // While dirty it wakes every 200 ms to test for quiet; when polling, every second to test
        // the 60-second timer; otherwise it sleeps until a descriptor is ready.
        int timeout = dirty ? 200 : polling || watchesFull_ ? 1000 : -1;
        pollfd fds[2] = {{wake_, POLLIN, 0}, {inotify_, POLLIN, 0}};
        const int n = poll(fds, inotify_ >= 0 ? 2 : 1, timeout);
        if (stopping_)
            break;
        if (n > 0 && inotify_ >= 0 && (fds[1].revents & POLLIN)) {
            alignas(inotify_event) char buf[16384];
            // The events are drained unread, since scan() compares the whole tree anyway; left in
            // the queue, they would make poll() return at once.
            while (read(inotify_, buf, sizeof buf) > 0) { }
            dirty = true;
            last = clock::now();
        }
        const bool quiet = dirty && clock::now() - last >= std::chrono::seconds(1);
        const bool due = (polling || watchesFull_) && clock::now() - lastWalk >= std::chrono::seconds(60);
        if (quiet || due) {
            dirty = false;
            scan(false);
            lastWalk = clock::now();
            // For example, a file closed at 0 s is walked at about 1 s, is younger than two
            // seconds and is put off; the next walk, about a second later, finds it old enough and
            // reads it.
            if (settling_) { // something still being written: look again shortly
                dirty = true;
                last = clock::now();
            }
        }
    }
}

// The flag is set before the write, so the woken thread sees it. Nobody reads wake_, so it stays
// readable and a poll() begun later returns at once too.
void Indexer::requestStop()
{
    stopping_ = true;
    if (wake_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t w = write(wake_, &one, sizeof one);
    }
}

// Can be called again, or without watch() having run: joinable() is then false.
void Indexer::stop()
{
    requestStop();
    if (thread_.joinable())
        thread_.join();
}

// Copies the pointers under the lock; the tapes stay valid for the caller even if a scan drops
// them afterwards.
std::vector<std::shared_ptr<const LibraryTape>> Indexer::tapes() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<const LibraryTape>> out;
    for (const auto &[rel, t] : known_)
        out.push_back(t);
    return out;
}

std::optional<QString> transcriptOf(const LibraryTape &t)
{
    if (t.transcriptPath.isEmpty())
        return std::nullopt;
    QString why;
    const auto bytes = readSmall(t.transcriptPath, &why);
    if (!bytes)
        return std::nullopt;
    // The extension chooses the parser, whatever its case, as walk() accepts "A.TXT" too.
    if (t.transcriptPath.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return readUtf8(*bytes);
    const auto cues
        = readCues(*bytes, t.transcriptPath.endsWith(QLatin1String(".vtt"), Qt::CaseInsensitive), &why);
    return cues ? std::optional(cuesText(*cues)) : std::nullopt;
}

// An existing file that now holds no cues gives none, like a missing one.
std::optional<QList<Cue>> captionCuesOf(const LibraryTape &t)
{
    if (t.captionsPath.isEmpty())
        return std::nullopt;
    QString why;
    const auto bytes = readSmall(t.captionsPath, &why);
    if (!bytes)
        return std::nullopt;
    auto cues = readCues(*bytes, t.captionsPath.endsWith(QLatin1String(".vtt"), Qt::CaseInsensitive), &why);
    if (!cues || cues->isEmpty())
        return std::nullopt;
    return cues;
}
