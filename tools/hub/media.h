#pragma once
// The media cache: test-pattern videos as HLS VOD, and short loops of live segments that the
// live playlists slide over with the clock. Made by scripts/make-media.sh, never by the hub itself.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

class Media {
public:
    explicit Media(QString dir);

    const QString &dir() const { return dir_; }
    bool ready() const;
    // Starts the media script in the background when the cache is empty; returns whether it did.
    bool generateInBackground(const QString &script);

    // A file of a VOD variant ("a".."d") or a live loop; none for a bad name or a missing file.
    std::optional<QString> vodFile(const QString &variant, const QString &file) const;
    // How long a VOD variant runs (its playlist's segment total) and its first timestamp, both
    // in seconds; none without a readable playlist.
    struct Timing {
        double seconds = 0;
        double start = 0;
    };
    std::optional<Timing> vodTiming(const QString &variant) const;
    // The live playlist of a loop at a moment (seconds since the epoch); none when there is no loop.
    std::optional<QByteArray> livePlaylist(const QString &name, double now) const;
    // Live segment number seq of a loop: the loop's file with its timestamps and continuity
    // counters carried on, so the stream runs on without a break each time the loop starts over.
    std::optional<QByteArray> liveSegment(const QString &name, qint64 seq) const;
    // The live captions of a loop. FFmpeg reads a WebVTT rendition whole when it opens it, so
    // a sliding one never lets the picture start: the playlist is a finished one of a single
    // file ("captions-<seq>.vtt") running liveCaptionSpan segments from the live window's first.
    // Its cues, one a segment, are lines[seq % size] over that segment's stretch of the
    // stream's clock.
    static constexpr qint64 liveCaptionSpan = 5400; // three hours of 2-second segments
    std::optional<QByteArray> liveCaptionsPlaylist(const QString &name, double now) const;
    std::optional<QByteArray> liveCaptions(
        const QString &name, qint64 firstSeq, const QStringList &lines) const;
    // Live sequence numbers count segments since this moment (seconds since the epoch).
    void setLiveEpoch(double epoch) { epoch_ = epoch; }

    static constexpr int liveWindow = 5; // segments in a live playlist

private:
    struct Loop {
        std::vector<QByteArray> segments; // the files' bytes
        std::vector<QString> durations; // EXTINF values as written
        double segment = 2.0; // nominal seconds per segment
        qint64 ticks = 0; // length of the loop in 90 kHz ticks
        std::map<int, qint64> payloads; // packets with a payload per PID, over the whole loop
        std::vector<double> starts; // each segment's start within the loop, seconds
        double seconds = 0; // the loop's length
        double firstTimestamp = 0; // of its first segment, seconds
    };
    // The newest and the first sequence number of the live window at a moment.
    std::pair<qint64, qint64> window(const Loop &l, double now) const;
    const Loop *loop(const QString &name) const;

    QString dir_;
    double epoch_ = 0;
    mutable std::mutex mutex_;
    mutable std::map<QString, Loop> loops_;
    mutable std::map<QString, Timing> timings_;
};

// Adds ticks to every PCR, PTS and DTS of an MPEG-TS buffer and moves each PID's continuity
// counter on by loops * payloads[pid]. The buffer's length is a multiple of 188.
void shiftTransportStream(QByteArray &ts, qint64 ticks, qint64 loops, const std::map<int, qint64> &payloads);
// The earliest PTS of the buffer's elementary streams in seconds; none when it holds none.
std::optional<double> firstTimestamp(const QByteArray &ts);
// Counts the packets that carry a payload, per PID.
void countPayloads(const QByteArray &ts, std::map<int, qint64> &payloads);

// True for a plain file or directory name: letters, digits, '-', '_', '.', not starting with '.'.
bool isSafeName(const QString &name);
