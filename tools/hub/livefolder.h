#pragma once
// The live channel of a library: <library>/live/index.m3u8, written by the operator's encoder
// (for example ffmpeg's HLS muxer), puts the tower on air while it is being updated; without it,
// or once it ends or goes stale, the tower is dark. <library>/live/schedule.json gives the next
// broadcast, programme texts and the ticker.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

class LiveFolder {
public:
    explicit LiveFolder(const QString &libraryRoot);

    bool onAir(int64_t now) const;
    // The news block of the status.
    QJsonObject news(int64_t now);
    // A file of the live folder by its plain name (no folders, no leading dot), only when it lies
    // inside the folder once symlinks are resolved.
    std::optional<QString> file(const QString &name) const;

private:
    struct Broadcast {
        int64_t start = 0;
        QString label;
        QString title;
        QString note;
    };
    void readSchedule();

    QString dir_;
    std::mutex mutex_;
    qint64 scheduleStamp_ = -1; // the schedule's mtime as read, -1 for none
    std::vector<Broadcast> broadcasts_;
    QString tagline_;
    QJsonArray ticker_;
};
