/*
 * Works out the state of the live channel from two files the operator keeps in the live folder.
 * The playlist's age and end mark decide whether the tower is on air, and the schedule supplies
 * the texts and the next broadcast. The schedule is read again when its modification time changes,
 * and what was parsed is kept between calls under the mutex. File names coming from requests are
 * resolved through file(), which refuses what leads out of the folder.
 */
#include "livefolder.h"

#include "hublog.h"
#include "media.h"
#include "sidecars.h"
#include "tower.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace {

QByteArray realPath(const QString &path)
{
    char buf[PATH_MAX];
    // An empty result means the path doesn't exist or can't be resolved.
    return realpath(QFile::encodeName(path).constData(), buf) ? QByteArray(buf) : QByteArray();
}

} // namespace

LiveFolder::LiveFolder(const QString &libraryRoot) : dir_(libraryRoot + QStringLiteral("/live")) { }

std::optional<QString> LiveFolder::file(const QString &name) const
{
    if (!isSafeName(name))
        return std::nullopt;
    const QByteArray dir = realPath(dir_);
    const QByteArray path = realPath(dir_ + QLatin1Char('/') + name);
    // Both sides are resolved, so a link inside the folder that points elsewhere fails here. The
    // added slash matters: without it /lib/live-old/a.ts would count as inside /lib/live.
    if (dir.isEmpty() || path.isEmpty() || !path.startsWith(dir + '/'))
        return std::nullopt;
    struct stat st { };
    if (stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return QFile::decodeName(path);
}

bool LiveFolder::onAir(int64_t now) const
{
    const auto path = file(QStringLiteral("index.m3u8"));
    struct stat st { };
    if (!path || stat(QFile::encodeName(*path).constData(), &st) != 0)
        return false;
    QFile f(*path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = f.read(1024 * 1024);
    if (text.contains("#EXT-X-ENDLIST"))
        return false; // the encoder finished the broadcast
    // An encoder rewrites the playlist every segment; one untouched for three segments stopped.
    int64_t target = 6;
    const qsizetype at = text.indexOf("#EXT-X-TARGETDURATION:");
    if (at >= 0)
        target = std::max<int64_t>(1, text.mid(at + 22, 8).trimmed().toLongLong());
    // Without a target duration in the playlist, 6 applies and it may be 18 seconds old. The floor
    // of 10 seconds keeps short segments from flickering off the air: a target of 2 would
    // otherwise allow 6.
    return now - int64_t(st.st_mtim.tv_sec) <= std::max<int64_t>(3 * target, 10);
}

void LiveFolder::readSchedule()
{
    const QString path = dir_ + QStringLiteral("/schedule.json");
    struct stat st { };
    // Nanoseconds, so two saves within one second can still differ; -1 stands for a missing file.
    const qint64 stamp = stat(QFile::encodeName(path).constData(), &st) == 0
        ? qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec
        : -1;
    if (stamp == scheduleStamp_)
        return;
    // Stored before parsing, so a broken schedule is logged once and not again at each status
    // request. Clearing everything next means a deleted or broken file leaves no old texts behind.
    scheduleStamp_ = stamp;
    broadcasts_.clear();
    tagline_.clear();
    ticker_ = {};
    if (stamp < 0)
        return;
    QFile f(path);
    QJsonParseError err{};
    const QJsonDocument doc = f.open(QIODevice::ReadOnly)
        ? QJsonDocument::fromJson(f.read(4 * 1024 * 1024), &err)
        : QJsonDocument();
    if (!doc.isObject()) {
        hubLog(QStringLiteral("skipped live/schedule.json: not a JSON object (%1)").arg(err.errorString()));
        return;
    }
    const QJsonObject o = doc.object();
    tagline_ = o.value(QStringLiteral("tagline")).toString();
    for (const QJsonValue &line : o.value(QStringLiteral("ticker")).toArray())
        if (line.isString())
            ticker_.append(line);
    for (const QJsonValue &v : o.value(QStringLiteral("broadcasts")).toArray()) {
        const QJsonObject b = v.toObject();
        // A start without an offset or Z is taken as this machine's local time.
        const QDateTime start
            = QDateTime::fromString(b.value(QStringLiteral("start")).toString(), Qt::ISODateWithMs);
        if (!start.isValid()) {
            hubLog(QStringLiteral("live/schedule.json: a broadcast without a start it can read (%1)")
                       .arg(b.value(QStringLiteral("start")).toString()));
            continue;
        }
        broadcasts_.push_back({start.toSecsSinceEpoch(), b.value(QStringLiteral("label")).toString(),
            b.value(QStringLiteral("title")).toString(), b.value(QStringLiteral("note")).toString()});
    }
    // news() stops at the first broadcast later than now, which is the next one only when they are
    // in order of start.
    std::sort(broadcasts_.begin(), broadcasts_.end(),
        [](const Broadcast &a, const Broadcast &b) { return a.start < b.start; });
}

QJsonObject LiveFolder::news(int64_t now)
{
    const bool live = onAir(now);
    // readSchedule replaces the shared lists, and the pointers below point into broadcasts_, so
    // the lock is held until the answer is built. onAir uses none of that state and runs before
    // it.
    std::lock_guard lock(mutex_);
    readSchedule();
    const Broadcast *next = nullptr;
    const Broadcast *current = nullptr;
    // With starts at 100, 200 and 300 and now at 250, current is 200 and next is 300. On air the
    // programme texts are those of 200, dark they are those of 300. A broadcast starting exactly
    // now is already current.
    for (const Broadcast &b : broadcasts_) {
        if (b.start > now) {
            next = &b;
            break;
        }
        current = &b;
    }
    const Broadcast *programme = live && current ? current : next;
    return QJsonObject{
        {QStringLiteral("tower_live"), live},
        {QStringLiteral("takeover"), false},
        {QStringLiteral("hls_url"), QStringLiteral("/live/news/index.m3u8")},
        {QStringLiteral("mode"), QStringLiteral("hls")},
        {QStringLiteral("youtube_id"), QString()},
        {QStringLiteral("tagline"), tagline_},
        {QStringLiteral("program_title"), programme ? programme->title : QString()},
        {QStringLiteral("program_note"), programme ? programme->note : QString()},
        {QStringLiteral("next_broadcast"), next ? Tower::rfc3339(next->start) : QString()},
        {QStringLiteral("next_broadcast_label"),
            next ? (next->label.isEmpty() ? Tower::humanLabel(next->start, now) : next->label) : QString()},
        {QStringLiteral("ticker"), ticker_},
        {QStringLiteral("channels"), QJsonObject()},
    };
}
