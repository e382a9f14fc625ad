/*
 * Turns recordings into HLS folders with ffmpeg, on a small pool of worker threads. get and
 * prepareAll look on disk first and queue a job for what is missing; a worker runs make(), which
 * builds the stream in a temporary folder and renames it into place, and waiters wake through
 * changed_. The folder's package.json, not the job, is the lasting record that a stream exists.
 * mutex_ guards the queue, the job map and the jobs' results, while a lock file keeps other
 * processes off the same stream.
 */
#include "packager.h"

#include "captions.h"
#include "hublog.h"
#include "indexer.h"
#include "media.h"
#include "processes.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

bool writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile f(path); // whole or not at all: a web server in front never serves half a playlist
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit();
}

// The picture playlist's length and its first segment's name.
std::pair<double, QString> readPlaylist(const QString &path)
{
    QFile f(path);
    double seconds = 0;
    QString first;
    if (!f.open(QIODevice::ReadOnly))
        return {0, {}};
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1String("#EXTINF:")))
            seconds += line.mid(8).section(QLatin1Char(','), 0, 0).toDouble();
        else if (first.isEmpty() && !line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            first = line;
    }
    // A playlist that can't be read gives 0 seconds and no name, both of which make() treats as
    // failure.
    return {seconds, first};
}

} // namespace

void writeStreamPlaylists(const QString &dir, const Package &p, const std::optional<QList<Cue>> &cues)
{
    // The order matters to a player reading meanwhile: index.m3u8 names the captions only after
    // they are written, and stops naming them before they are removed. No cues and an empty list
    // are treated alike.
    if (cues && !cues->isEmpty()) {
        writeFile(dir + QStringLiteral("/captions.vtt"), cuesVtt(*cues, p.start));
        writeFile(dir + QStringLiteral("/captions.m3u8"), captions::vodPlaylist(p.seconds, "captions.vtt"));
        writeFile(
            dir + QStringLiteral("/index.m3u8"), captions::masterPlaylist("picture.m3u8", "captions.m3u8"));
    } else {
        writeFile(dir + QStringLiteral("/index.m3u8"),
            "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-STREAM-INF:BANDWIDTH=1200000\npicture.m3u8\n");
        QFile::remove(dir + QStringLiteral("/captions.vtt"));
        QFile::remove(dir + QStringLiteral("/captions.m3u8"));
    }
}

// At least one job, because with 0 enqueue would start no thread and the queue would never move.
Packager::Packager(const QString &mediaDir, int jobs) : mediaDir_(mediaDir), jobs_(std::max(1, jobs)) { }

Packager::~Packager()
{
    // Destroying a std::thread that is still joinable ends the program, so the workers are joined
    // first.
    stop();
}

QString Packager::streamDir(const LibraryTape &t) const
{
    return mediaDir_ + QStringLiteral("/streams/") + t.mediaKey;
}

// Broken JSON gives an empty object, whose version reads as 0, so it counts as not made. Changing
// the number here and in make() therefore has existing streams made again.
std::optional<Package> Packager::ready(const QString &dir) const
{
    QFile f(dir + QStringLiteral("/package.json"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    if (o.value(QStringLiteral("version")).toInt() != 1)
        return std::nullopt;
    return Package{
        dir, o.value(QStringLiteral("start")).toDouble(), o.value(QStringLiteral("seconds")).toDouble()};
}

QString Packager::make(const LibraryTape &t)
{
    const QString dir = streamDir(t);
    if (!QDir().mkpath(mediaDir_ + QStringLiteral("/streams")))
        return QStringLiteral("can't write into the media cache ") + mediaDir_;
    // The lock file lies beside the stream's folder because the folder itself is removed and
    // replaced. O_CLOEXEC keeps ffmpeg from inheriting the descriptor, which would hold the lock
    // for as long as ffmpeg had it open.
    const int lock = open(
        QFile::encodeName(dir + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0)
        return QStringLiteral("can't write into the media cache ") + mediaDir_;
    flock(lock, LOCK_EX); // another hub on this cache may be making it right now
    struct Unlock {
        int fd;
        ~Unlock() { close(fd); }
    } unlock{lock};
    if (ready(dir))
        return {};
    // Lies in the same parent as the final folder, so the rename below stays within one directory
    // and shows the stream all at once.
    const QString tmp = dir + QStringLiteral(".tmp-%1").arg(getpid());
    QDir(tmp).removeRecursively();
    if (!QDir().mkpath(tmp))
        return QStringLiteral("can't write into the media cache ") + mediaDir_;
    // ffmpeg expands % in the segment name, so one in the folder's path is doubled: "a%b" becomes
    // "a%%b". The playlist path is not a pattern and uses tmp as it is.
    QString pattern = tmp;
    pattern.replace(QLatin1Char('%'), QLatin1String("%%"));
    std::vector<std::string> argv
        = {"ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y", "-protocol_whitelist", "file",
            "-i", "file:" + QFile::encodeName(t.path).toStdString(), "-map", "0:v:0"};
    if (t.hasAudio)
        argv.insert(argv.end(), {"-map", "0:a:0"});
    argv.insert(argv.end(), {"-sn", "-dn", "-map_metadata", "-1"});
    // Segments can start only at key frames. Copied video is cut at those it has, so lengths vary;
    // transcoded video gets one every 6 seconds to match -hls_time. yuv420p needs even sizes, so
    // the scale turns a width of 853 into 852.
    if (t.copyVideo)
        argv.insert(argv.end(), {"-c:v", "copy"});
    else
        argv.insert(argv.end(),
            {"-c:v", "libx264", "-preset", "veryfast", "-crf", "23", "-pix_fmt", "yuv420p", "-vf",
                "scale=trunc(iw/2)*2:trunc(ih/2)*2", "-force_key_frames", "expr:gte(t,n_forced*6)"});
    if (t.hasAudio) {
        if (t.copyAudio)
            argv.insert(argv.end(), {"-c:a", "copy"});
        else
            argv.insert(argv.end(), {"-c:a", "aac", "-b:a", "128k", "-ac", "2"});
    }
    argv.insert(argv.end(),
        {"-f", "hls", "-hls_time", "6", "-hls_playlist_type", "vod", "-hls_segment_filename",
            QFile::encodeName(pattern + QStringLiteral("/seg_%05d.ts")).toStdString(),
            QFile::encodeName(tmp + QStringLiteral("/picture.m3u8")).toStdString()});
    // Generous: a long meeting transcoded on a busy machine takes a while; a stuck one ends.
    const double limit = std::max(1800.0, t.duration * (t.copyVideo && (t.copyAudio || !t.hasAudio) ? 1 : 6));
    // The limit is the tape's duration when everything is copied and six times that when anything
    // is transcoded, but at least 1800: a duration of 600 gives 3600 transcoded and 1800 copied.
    const ProcessResult r = runProcess(argv, limit);
    const auto [seconds, first] = readPlaylist(tmp + QStringLiteral("/picture.m3u8"));
    // A clean exit isn't enough: the playlist must also have a length and a plain first name,
    // which is joined into a path below.
    if (r.exitCode != 0 || !(seconds > 0) || !isSafeName(first)) {
        QDir(tmp).removeRecursively();
        const QString said = QString::fromUtf8(r.err).trimmed().section(QLatin1Char('\n'), -1);
        return QStringLiteral("ffmpeg could not make its stream")
            + (said.isEmpty() ? QString() : QStringLiteral(" (") + said + QStringLiteral(")"));
    }
    // p already names the final folder, although the files are still written to tmp.
    Package p{dir, 0, seconds};
    QFile seg(tmp + QLatin1Char('/') + first);
    if (seg.open(QIODevice::ReadOnly))
        p.start = firstTimestamp(seg.read(1024 * 1024)).value_or(0);
    writeStreamPlaylists(tmp, p, captionCuesOf(t));
    writeFile(tmp + QStringLiteral("/package.json"),
        QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("start"), p.start},
                          {QStringLiteral("seconds"), p.seconds}, {QStringLiteral("recording"), t.relPath}})
            .toJson(QJsonDocument::Compact));
    QDir(dir).removeRecursively(); // a folder left half made by a hub that was killed
    // rename can't replace a folder that has files in it, hence the removal just before.
    if (rename(QFile::encodeName(tmp).constData(), QFile::encodeName(dir).constData()) != 0) {
        QDir(tmp).removeRecursively();
        return QStringLiteral("can't write into the media cache ") + mediaDir_;
    }
    return {};
}

std::shared_ptr<Packager::Job> Packager::enqueue(const LibraryTape &t)
{
    // Under mutex_.
    auto &job = byKey_[t.mediaKey];
    // A failed job stays in the map, so asking again returns its error at once instead of running
    // ffmpeg again. A job still queued or running is shared by all who ask for that key.
    if (job)
        return job;
    job = std::make_shared<Job>();
    job->tape = std::make_shared<LibraryTape>(t);
    queue_.push_back(job);
    // Threads start as jobs arrive, up to jobs_. A new one waits for mutex_ until the caller lets
    // go of it.
    if (int(workers_.size()) < jobs_)
        workers_.emplace_back([this] { work(); });
    changed_.notify_all();
    return job;
}

void Packager::work()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (queue_.empty()) {
            changed_.wait(lock);
            continue;
        }
        auto job = queue_.front();
        queue_.pop_front();
        // Released for the long ffmpeg run, or nobody could queue work or read results meanwhile.
        lock.unlock();
        const QString error = make(*job->tape);
        if (!error.isEmpty() && !stopping_)
            hubLog(QStringLiteral("no stream for %1: %2").arg(job->tape->relPath, error));
        lock.lock();
        job->error = error;
        job->done = true;
        if (error.isEmpty())
            byKey_.erase(job->tape->mediaKey); // made: the folder answers from now on
        changed_.notify_all();
    }
}

std::optional<Package> Packager::get(const LibraryTape &t, std::chrono::milliseconds wait, QString *error)
{
    if (auto p = ready(streamDir(t)))
        return p;
    std::unique_lock lock(mutex_);
    // If the stream was finished between the check above and this lock, the new job costs little:
    // make() finds the folder ready and returns.
    auto job = enqueue(t);
    changed_.wait_for(lock, wait, [&] { return job->done || stopping_; });
    if (job->done && !job->error.isEmpty()) {
        *error = job->error;
        return std::nullopt;
    }
    lock.unlock();
    // After a timeout this finds nothing and *error is left untouched, so the caller should pass
    // in an empty string. The job carries on, and a later call can pick up the stream.
    return ready(streamDir(t));
}

void Packager::refreshCaptions(const LibraryTape &t)
{
    // A stream not yet made needs nothing, since make() reads the cues itself.
    if (auto p = ready(streamDir(t)))
        writeStreamPlaylists(p->dir, *p, captionCuesOf(t));
}

int Packager::prepareAll(const std::vector<std::shared_ptr<const LibraryTape>> &tapes)
{
    std::vector<std::shared_ptr<Job>> mine;
    {
        std::lock_guard lock(mutex_);
        for (const auto &t : tapes)
            if (!ready(streamDir(*t)))
                mine.push_back(enqueue(*t));
    }
    const size_t total = mine.size();
    hubLog(QStringLiteral("%1 of %2 streams to make").arg(total).arg(tapes.size()));
    std::unique_lock lock(mutex_);
    size_t done = 0;
    int failed = 0;
    auto said = std::chrono::steady_clock::now();
    while (!stopping_) {
        size_t now = 0;
        failed = 0;
        // Counts afresh on each wake. Two tapes with the same key put one job in the list twice,
        // and it counts twice in total as well, so the sums still meet.
        for (const auto &j : mine) {
            now += j->done;
            failed += j->done && !j->error.isEmpty();
        }
        // Progress every few seconds, and the last count.
        if (now != done
            && (now == total || std::chrono::steady_clock::now() - said >= std::chrono::seconds(3))) {
            said = std::chrono::steady_clock::now();
            hubLog(QStringLiteral("made %1 of %2 streams").arg(now).arg(total));
        }
        done = now;
        if (done == total)
            break;
        changed_.wait_for(lock, std::chrono::seconds(3));
    }
    // When stopped early, unfinished streams count as not made: of 10 with 6 done, one of them
    // failed, the result is 4 + 1 = 5.
    return stopping_ ? int(total - done) + failed : failed;
}

void Packager::interrupt()
{
    // Setting the flag under the lock means that no waiter can test it, miss the change and then
    // sleep through the notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
}

void Packager::stop()
{
    interrupt();
    // mutex_ must not be held here, because a worker needs it to finish its job and leave. A
    // second call finds no threads and does nothing more.
    for (std::thread &w : workers_)
        if (w.joinable())
            w.join();
    workers_.clear();
}
