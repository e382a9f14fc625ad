/*
 * Serves HLS video from a cache folder: VOD files as they lie on disk, and endless live streams
 * made by repeating a short stored loop. The live calls go through loop(), which keeps a loop's
 * playlist and segment bytes in memory after the first successful read. They then map a growing
 * sequence number onto it: seq % n picks the segment, seq / n says how many times the loop has
 * already run. liveSegment moves the clocks and counters of a copy on by that many loops, and
 * liveCaptions times its cues with the same sums, so picture and text share one clock.
 */
#include "media.h"

#include "captions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

// Callers join the name into a path, so they check it first. With '/' and a leading dot refused, a
// name that passes is a single path component and can't be "." or "..": "seg-1.ts" passes, "../x"
// doesn't.
bool isSafeName(const QString &name)
{
    if (name.isEmpty() || name.size() > 100 || name.startsWith(QLatin1Char('.')))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_')
            && c != QLatin1Char('.'))
            return false;
    return true;
}

Media::Media(QString dir) : dir_(std::move(dir)) { }

bool Media::ready() const
{
    return QFileInfo::exists(dir_ + QStringLiteral("/complete"));
}

// True means that the script was started, not that it succeeded: nothing here waits for it, and
// ready() turns true once the file "complete" exists.
bool Media::generateInBackground(const QString &script)
{
    if (ready() || !QFileInfo(script).isExecutable())
        return false;
    // The script takes a lock, so several hubs starting at once make the media only once.
    const QByteArray path = script.toLocal8Bit();
    // env and argv hold bare pointers into out and path, so both must live until posix_spawn has
    // returned.
    const QByteArray out = QByteArray("QUILLBAY_MEDIA=") + dir_.toLocal8Bit();
    // An inherited QUILLBAY_MEDIA is left out, or the script's environment would hold two entries
    // of that name. The 15 characters compared include the '=', so a variable whose name merely
    // begins the same is kept.
    std::vector<char *> env;
    for (char **e = environ; *e; ++e)
        if (strncmp(*e, "QUILLBAY_MEDIA=", 15) != 0)
            env.push_back(*e);
    env.push_back(const_cast<char *>(out.constData()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0); // stdout carries the URL
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group (outlives a Ctrl-C of the hub), default signals, nothing blocked.
    sigset_t none, defaults;
    sigemptyset(&none);
    // An ignored signal stays ignored across exec, so whatever the hub does with these two would
    // otherwise carry over into the script.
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

std::optional<QString> Media::vodFile(const QString &variant, const QString &file) const
{
    if (!isSafeName(variant) || !isSafeName(file))
        return std::nullopt;
    const QString path = dir_ + QStringLiteral("/vod/") + variant + QLatin1Char('/') + file;
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

namespace {

constexpr int packetSize = 188;
constexpr qint64 wrap33 = qint64(1) << 33;

// A 33-bit timestamp lies in five bytes as 3, 15 and 15 bits, each group followed by a marker bit
// that the shifts drop. 90000 (one second) has the last three bytes 05 BF 21: 2 << 15 plus 191 <<
// 7 plus 16.
qint64 readTimestamp(const uchar *p)
{
    return (qint64(p[0] >> 1) & 7) << 30 | qint64(p[1]) << 22 | qint64(p[2] >> 1) << 15 | qint64(p[3]) << 7
        | qint64(p[4] >> 1);
}

void writeTimestamp(uchar *p, qint64 t)
{
    // The mask 0xf1 keeps the four prefix bits, which tell a PTS from a DTS, and the marker bit.
    p[0] = uchar((p[0] & 0xf1) | ((t >> 29) & 0x0e));
    p[1] = uchar(t >> 22);
    p[2] = uchar(((t >> 14) & 0xfe) | 1);
    p[3] = uchar(t >> 7);
    p[4] = uchar(((t << 1) & 0xfe) | 1);
}

} // namespace

// Adds to the counts already in the map, which is how loop() totals a whole loop segment by
// segment.
void countPayloads(const QByteArray &ts, std::map<int, qint64> &payloads)
{
    const auto *d = reinterpret_cast<const uchar *>(ts.constData());
    for (qsizetype at = 0; at + packetSize <= ts.size(); at += packetSize) {
        const uchar *p = d + at;
        if (p[0] == 0x47 && (p[3] & 0x10))
            ++payloads[((p[1] & 0x1f) << 8) | p[2]];
    }
}

std::optional<double> firstTimestamp(const QByteArray &ts)
{
    const auto *d = reinterpret_cast<const uchar *>(ts.constData());
    std::optional<qint64> first;
    for (qsizetype at = 0; at + packetSize <= ts.size(); at += packetSize) {
        const uchar *p = d + at;
        if (p[0] != 0x47 || !(p[1] & 0x40) || !(p[3] & 0x10))
            continue;
        // An adaptation field comes before the payload: its length byte at 4, then that many
        // bytes. With p[4] = 7 the payload starts at 12.
        const int payload = (p[3] & 0x20) ? 5 + p[4] : 4;
        // The PTS ends 14 bytes into the PES header, so a packet with less room is skipped rather
        // than read past its end.
        if (payload + 14 > packetSize)
            continue;
        const uchar *pes = p + payload;
        const bool elementary = (pes[3] >= 0xc0 && pes[3] <= 0xef) || pes[3] == 0xbd;
        if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1 || !elementary)
            continue;
        if (pes[7] & 0x80) {
            const qint64 pts = readTimestamp(pes + 9);
            // Takes the smallest, not the first met, because audio and video are interleaved and
            // frames may be stored out of display order.
            first = first ? std::min(*first, pts) : pts;
        }
    }
    if (!first)
        return std::nullopt;
    return double(*first) / 90000.0;
}

// Edits the buffer in place. ticks must not be negative, or the remainders by wrap33 could be
// negative too.
void shiftTransportStream(QByteArray &ts, qint64 ticks, qint64 loops, const std::map<int, qint64> &payloads)
{
    auto *d = reinterpret_cast<uchar *>(ts.data());
    for (qsizetype at = 0; at + packetSize <= ts.size(); at += packetSize) {
        uchar *p = d + at;
        if (p[0] != 0x47)
            continue;
        const int pid = ((p[1] & 0x1f) << 8) | p[2];
        const bool hasAdaptation = p[3] & 0x20;
        const bool hasPayload = p[3] & 0x10;
        if (hasPayload) {
            auto it = payloads.find(pid);
            const qint64 step = it == payloads.end() ? 0 : it->second;
            // The counter has four bits and continues where the previous round stopped. With 37
            // payload packets a loop, a stored 9 becomes (9 + 2 * 37) & 15 = 3 after two loops. A
            // PID missing from payloads keeps its counter.
            p[3] = uchar((p[3] & 0xf0) | ((p[3] + loops * step) & 0x0f));
        }
        int payload = 4;
        if (hasAdaptation) {
            const int length = p[4];
            // A PCR needs 7 bytes of adaptation field: the flags and six of clock. The shift is in
            // whole 90 kHz ticks, so only the 33-bit base changes; the finer extension, which
            // begins in the low bit of p[10], is kept.
            if (length > 0 && (p[5] & 0x10) && length >= 7) { // PCR
                qint64 base = qint64(p[6]) << 25 | qint64(p[7]) << 17 | qint64(p[8]) << 9 | qint64(p[9]) << 1
                    | qint64(p[10] >> 7);
                base = (base + ticks) % wrap33;
                p[6] = uchar(base >> 25);
                p[7] = uchar(base >> 17);
                p[8] = uchar(base >> 9);
                p[9] = uchar(base >> 1);
                p[10] = uchar((p[10] & 0x7f) | ((base & 1) << 7));
            }
            payload = 5 + length;
        }
        // The start of a PES packet of an elementary stream: its PTS and DTS.
        if (!hasPayload || !(p[1] & 0x40) || payload + 19 > packetSize)
            continue;
        uchar *pes = p + payload;
        if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1
            || !((pes[3] >= 0xc0 && pes[3] <= 0xef) || pes[3] == 0xbd))
            continue;
        const int flags = pes[7] >> 6;
        if (flags & 2)
            writeTimestamp(pes + 9, (readTimestamp(pes + 9) + ticks) % wrap33);
        if (flags == 3)
            writeTimestamp(pes + 14, (readTimestamp(pes + 14) + ticks) % wrap33);
    }
}

// The pointer stays good after the lock is released: map nodes don't move, and entries are neither
// changed nor erased once stored. The lock is held while reading, so callers arriving together
// load a loop once. Failures aren't stored, and the next call tries again.
const Media::Loop *Media::loop(const QString &name) const
{
    if (!isSafeName(name))
        return nullptr;
    std::lock_guard lock(mutex_);
    auto it = loops_.find(name);
    if (it != loops_.end())
        return &it->second;
    if (!ready())
        return nullptr; // not cached: the media may still arrive
    const QString dir = dir_ + QStringLiteral("/live/") + name + QLatin1Char('/');
    QFile f(dir + QStringLiteral("loop.m3u8"));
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
            // One bad name or unreadable segment drops the whole loop, since a gap would put the
            // later starts and counters wrong.
            if (!isSafeName(line))
                return nullptr;
            QFile seg(dir + line);
            if (!seg.open(QIODevice::ReadOnly))
                return nullptr;
            l.segments.push_back(seg.readAll());
            countPayloads(l.segments.back(), l.payloads);
            l.durations.push_back(pending);
            l.starts.push_back(total);
            total += pending.toDouble();
            pending.clear();
        }
    }
    if (l.segments.empty())
        return nullptr;
    l.segment = total / double(l.segments.size());
    l.ticks = qint64(std::llround(total * 90000.0));
    l.seconds = total;
    l.firstTimestamp = firstTimestamp(l.segments.front()).value_or(0);
    return &loops_.emplace(name, std::move(l)).first->second;
}

std::pair<qint64, qint64> Media::window(const Loop &l, double now) const
{
    // Holding newest at 4 or more keeps first from going below 0 just after the epoch, or before
    // it. With 2-second segments, 21 seconds in gives {10, 6}, and 3 seconds in gives {4, 0}.
    const qint64 newest = std::max<qint64>(qint64(std::floor((now - epoch_) / l.segment)), liveWindow - 1);
    return {newest, newest - liveWindow + 1};
}

std::optional<QByteArray> Media::livePlaylist(const QString &name, double now) const
{
    const Loop *l = loop(name);
    if (!l)
        return std::nullopt;
    const qint64 n = qint64(l->segments.size());
    const auto [newest, first] = window(*l, now);
    QByteArray out = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:"
        + QByteArray::number(qint64(std::ceil(l->segment)))
        + "\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first) + "\n";
    // Names carry the running number, not the file's place in the loop, so a repeated segment
    // looks new to a player. No end marker is written, which makes players reload the list.
    for (qint64 seq = first; seq <= newest; ++seq)
        out += "#EXTINF:" + l->durations[size_t(seq % n)].toUtf8() + ",\nseg-" + QByteArray::number(seq)
            + ".ts\n";
    return out;
}

std::optional<QByteArray> Media::liveSegment(const QString &name, qint64 seq) const
{
    const Loop *l = loop(name);
    if (!l || seq < 0)
        return std::nullopt;
    const qint64 n = qint64(l->segments.size());
    // This shares its bytes with the cached segment until shiftTransportStream asks for writable
    // data and gets its own copy, so the cache keeps the original timestamps.
    QByteArray data = l->segments[size_t(seq % n)];
    // With 10 segments, seq 23 is segment 3 moved on by two loops. The first round goes out as
    // stored.
    if (const qint64 loops = seq / n; loops > 0)
        shiftTransportStream(data, (loops * l->ticks) % wrap33, loops, l->payloads);
    return data;
}

std::optional<QByteArray> Media::liveCaptionsPlaylist(const QString &name, double now) const
{
    const Loop *l = loop(name);
    if (!l)
        return std::nullopt;
    const double seconds = double(liveCaptionSpan) * l->seconds / double(l->segments.size());
    return captions::vodPlaylist(seconds, "captions-" + QByteArray::number(window(*l, now).second) + ".vtt");
}

std::optional<QByteArray> Media::liveCaptions(
    const QString &name, qint64 firstSeq, const QStringList &lines) const
{
    const Loop *l = loop(name);
    if (!l || firstSeq < 0 || lines.isEmpty())
        return std::nullopt;
    const qint64 n = qint64(l->segments.size());
    // Where each segment's picture sits on the stream's clock, which wraps as its timestamps do.
    const double wrap = double(wrap33) / 90000.0;
    QByteArray out = captions::vttHeader();
    for (qint64 seq = firstSeq; seq < firstSeq + liveCaptionSpan; ++seq) {
        const size_t at = size_t(seq % n);
        // Uses ticks, as liveSegment does, so that rounding can't pull cues and picture apart.
        // With five 2-second segments and a first timestamp of 1.4, seq 12 gives 1.4 + 2 * 10 + 4
        // = 25.4.
        const double start = std::fmod(
            l->firstTimestamp + double(seq / n) * double(l->ticks) / 90000.0 + l->starts[at], wrap);
        const double end = start + l->durations[at].toDouble();
        out += captions::vttTime(start) + " --> " + captions::vttTime(end) + "\n"
            + captions::cueText(lines[qsizetype(seq % lines.size())]) + "\n\n";
    }
    return out;
}

std::optional<Media::Timing> Media::vodTiming(const QString &variant) const
{
    if (!isSafeName(variant))
        return std::nullopt;
    {
        std::lock_guard lock(mutex_);
        if (auto it = timings_.find(variant); it != timings_.end())
            return it->second;
    }
    if (!ready())
        return std::nullopt;
    const QString dir = dir_ + QStringLiteral("/vod/") + variant + QLatin1Char('/');
    QFile f(dir + QStringLiteral("index.m3u8"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Timing t;
    QString firstSegment;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QStringLiteral("#EXTINF:")))
            t.seconds += line.mid(8).section(QLatin1Char(','), 0, 0).toDouble();
        else if (firstSegment.isEmpty() && !line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            firstSegment = line;
    }
    // Written this way round, the test also turns away a NaN total; an empty firstSegment fails
    // isSafeName.
    if (!(t.seconds > 0) || !isSafeName(firstSegment))
        return std::nullopt;
    QFile seg(dir + firstSegment);
    // The cut at 1 MiB leaves 100 bytes of a broken packet at the end, which firstTimestamp
    // ignores because it reads whole packets.
    if (seg.open(QIODevice::ReadOnly))
        t.start = firstTimestamp(seg.read(1024 * 1024)).value_or(0);
    // The lock wasn't held while reading, so another caller may have stored this variant
    // meanwhile; emplace then leaves that entry alone.
    std::lock_guard lock(mutex_);
    timings_.emplace(variant, t);
    return t;
}
