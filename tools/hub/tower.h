#pragma once
// The live news tower: an on-air/dark schedule, the news block of the status, and which live
// streams answer right now. Everything is computed from the clock; nothing runs in between.
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>

class Tower {
public:
    static constexpr int64_t defaultOnSeconds = 180;
    static constexpr int64_t defaultOffSeconds = 120;

    // Times are whole seconds since the Unix epoch (UTC).
    explicit Tower(int64_t now);

    bool newsLive(int64_t now) const;
    bool streamLive(const QString &name, int64_t now) const; // "news" or a channel's stream name
    QJsonObject news(int64_t now) const;
    QJsonObject state(int64_t now) const; // for the control endpoint

    void forceLive();
    void forceDark(std::optional<int64_t> forSeconds, int64_t now);
    // A new schedule starting now, on air first unless darkFirst.
    void setSchedule(int64_t onSeconds, int64_t offSeconds, bool darkFirst, int64_t now);
    void followSchedule();
    void setChannelLive(const QString &name, bool live);
    void setNewsOverrides(const QJsonObject &overrides); // keys replace the computed ones
    void reset(int64_t now);

    static QString rfc3339(int64_t t);
    static QString humanLabel(int64_t t, int64_t now);

private:
    enum class Mode { Schedule, Live, Dark };
    bool scheduleLive(int64_t now) const;
    std::optional<int64_t> nextOnAir(int64_t now) const;

    mutable std::mutex mutex_;
    Mode mode_ = Mode::Schedule;
    int64_t anchor_ = 0; // start of an on-air period (or of a dark one, see darkFirst_)
    bool darkFirst_ = false;
    int64_t on_ = defaultOnSeconds;
    int64_t off_ = defaultOffSeconds;
    std::optional<int64_t> darkUntil_; // forced dark for a while, then back to the schedule
    std::set<QString> darkChannels_;
    QJsonObject overrides_;
};
