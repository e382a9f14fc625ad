#pragma once
// What ffprobe says of a recording: its running time and codecs. Answers are kept in a SQLite
// file in the media cache by path, size and time, so a hub started again probes only what changed.
#include <QString>
#include <mutex>
#include <optional>

struct sqlite3;

struct ProbeResult {
    double duration = 0;
    QString videoCodec; // ffprobe's codec names: h264, vp9, hevc ...
    QString audioCodec; // empty when there is no sound
    int width = 0;
    int height = 0;
};

class Prober {
public:
    // cacheFile empty: no cache.
    explicit Prober(const QString &cacheFile);
    ~Prober();
    // None with the reason when ffprobe can't read it as a video.
    std::optional<ProbeResult> probe(const QString &path, qint64 size, qint64 mtimeNs, QString *why);

private:
    std::optional<QByteArray> cached(const QString &path, qint64 size, qint64 mtimeNs);
    void keep(const QString &path, qint64 size, qint64 mtimeNs, const QByteArray &json);

    std::mutex mutex_;
    sqlite3 *db_ = nullptr;
};

// ffprobe's JSON read into a result; none with the reason when it holds no video.
std::optional<ProbeResult> readProbe(const QByteArray &json, QString *why);
