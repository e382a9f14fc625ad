#pragma once
// The media cache: test-pattern videos as HLS VOD, and short loops of live segments that the
// live playlists slide over with the clock. Made by scripts/make-media.sh, never by the hub itself.
#include <QByteArray>
#include <QString>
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
    // The live playlist of a loop at a moment (seconds since the epoch); none when there is no loop.
    std::optional<QByteArray> livePlaylist(const QString &name, double now) const;
    // The file behind live segment number seq of a loop.
    std::optional<QString> liveSegment(const QString &name, qint64 seq) const;

    static constexpr int liveWindow = 5;   // segments in a live playlist

private:
    struct Loop {
        std::vector<QString> files;
        std::vector<QString> durations;   // EXTINF values as written
        double segment = 2.0;             // nominal seconds per segment
    };
    const Loop *loop(const QString &name) const;

    QString dir_;
    mutable std::mutex mutex_;
    mutable std::map<QString, Loop> loops_;
};

// True for a plain file or directory name: letters, digits, '-', '_', '.', not starting with '.'.
bool isSafeName(const QString &name);
