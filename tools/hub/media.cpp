#include "media.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

bool isSafeName(const QString &name) {
    if (name.isEmpty() || name.size() > 100 || name.startsWith(QLatin1Char('.')))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_') &&
            c != QLatin1Char('.'))
            return false;
    return true;
}

Media::Media(QString dir) : dir_(std::move(dir)) {}

bool Media::ready() const { return QFileInfo::exists(dir_ + QStringLiteral("/complete")); }

bool Media::generateInBackground(const QString &script) {
    if (ready() || !QFileInfo(script).isExecutable())
        return false;
    // The script takes a lock, so several hubs starting at once make the media only once.
    const QByteArray path = script.toLocal8Bit();
    const QByteArray out = QByteArray("QUILLBAY_MEDIA=") + dir_.toLocal8Bit();
    std::vector<char *> env;
    for (char **e = environ; *e; ++e)
        if (strncmp(*e, "QUILLBAY_MEDIA=", 15) != 0)
            env.push_back(*e);
    env.push_back(const_cast<char *>(out.constData()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);   // stdout carries the URL
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group (outlives a Ctrl-C of the hub), default signals, nothing blocked.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    char *argv[] = {const_cast<char *>(path.constData()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.constData(), &actions, &attr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc == 0;
}

std::optional<QString> Media::vodFile(const QString &variant, const QString &file) const {
    if (!isSafeName(variant) || !isSafeName(file))
        return std::nullopt;
    const QString path = dir_ + QStringLiteral("/vod/") + variant + QLatin1Char('/') + file;
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

const Media::Loop *Media::loop(const QString &name) const {
    if (!isSafeName(name))
        return nullptr;
    std::lock_guard lock(mutex_);
    auto it = loops_.find(name);
    if (it != loops_.end())
        return &it->second;
    if (!ready())
        return nullptr;   // not cached: the media may still arrive
    QFile f(dir_ + QStringLiteral("/live/") + name + QStringLiteral("/loop.m3u8"));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    Loop l;
    QString pending;
    double total = 0;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QStringLiteral("#EXTINF:"))) {
            pending = line.mid(8).section(QLatin1Char(','), 0, 0);
        } else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')) && !pending.isEmpty()) {
            l.files.push_back(line);
            l.durations.push_back(pending);
            total += pending.toDouble();
            pending.clear();
        }
    }
    if (l.files.empty())
        return nullptr;
    l.segment = total / double(l.files.size());
    return &loops_.emplace(name, std::move(l)).first->second;
}

std::optional<QByteArray> Media::livePlaylist(const QString &name, double now) const {
    const Loop *l = loop(name);
    if (!l)
        return std::nullopt;
    const qint64 n = qint64(l->files.size());
    const qint64 newest = qint64(std::floor(now / l->segment));
    const qint64 first = newest - liveWindow + 1;
    QByteArray out = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" +
                     QByteArray::number(qint64(std::ceil(l->segment))) + "\n#EXT-X-MEDIA-SEQUENCE:" +
                     QByteArray::number(first) + "\n#EXT-X-DISCONTINUITY-SEQUENCE:" +
                     QByteArray::number(first / n) + "\n";
    for (qint64 seq = first; seq <= newest; ++seq) {
        // The loop starts over: timestamps jump back, which the player must be told.
        if (seq != first && seq % n == 0)
            out += "#EXT-X-DISCONTINUITY\n";
        out += "#EXTINF:" + l->durations[size_t(seq % n)].toUtf8() + ",\nseg-" + QByteArray::number(seq) + ".ts\n";
    }
    return out;
}

std::optional<QString> Media::liveSegment(const QString &name, qint64 seq) const {
    const Loop *l = loop(name);
    if (!l || seq < 0)
        return std::nullopt;
    return dir_ + QStringLiteral("/live/") + name + QLatin1Char('/') + l->files[size_t(seq % qint64(l->files.size()))];
}
