/*
 * Decides when the hub's live channels are on air and describes that state as JSON. A repeating
 * cycle of on_ and off_ seconds, counted from anchor_, drives the news channel unless it is forced
 * live or dark, while the other two channels are simply switched on or off. Callers pass in the
 * current time as epoch seconds, so answers depend on the arguments and stored settings, not on a
 * clock read here. The public methods that touch the settings take mutex_, whereas scheduleLive
 * and nextOnAir expect it to be held already.
 */
#include "tower.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

namespace {

struct Programme {
    const char *title;
    const char *note;
};

// One programme per broadcast, in turn.
const Programme programmes[] = {
    {"Harbor Commission — Live", "Item 4: Cannery Row parking. Public comment is open."},
    {"Council Chambers Tonight", "Second reading of the waterfront zoning overlay."},
    {"The Budget Desk", "Line by line through the ferry fund, with the finance director."},
    {"Planning Commission Special", "Lantern Lane sidewalks and the Tideflats Trail."},
};

const char *tickerLines[] = {
    "PLANNING COMMISSION TAKES UP LANTERN LANE SIDEWALKS THURSDAY AT 6 PM",
    "BUDGET HEARING CONTINUED TO JAN. 6 — WRITTEN COMMENT STAYS OPEN",
    "HARBOR STREET LOADING ZONES NOW IN EFFECT BETWEEN THE FERRY DOCK AND THE LIBRARY",
    "SCHOOL BOARD ADOPTS 2027 CALENDAR 4–1",
    "ZONING BOARD OF ADJUSTMENT DENIES CANNERY ROW SETBACK VARIANCE",
};

// Rounds towards minus infinity where C++ rounds towards zero, so times before the anchor fall in
// the right cycle: floorMod(-20, 90) is 70 and floorDiv(-20, 90) is -1. b must be positive.
int64_t floorMod(int64_t a, int64_t b)
{
    return ((a % b) + b) % b;
}
int64_t floorDiv(int64_t a, int64_t b)
{
    return (a - floorMod(a, b)) / b;
}

} // namespace

// Cycles are counted from this moment until setSchedule, reset or a timed forceDark moves the
// anchor.
Tower::Tower(int64_t now) : anchor_(now) { }

bool Tower::scheduleLive(int64_t now) const
{
    // No time on air wins over no time off: with both at zero the channel is dark.
    if (on_ <= 0)
        return false;
    if (off_ <= 0)
        return true;
    const int64_t cycle = on_ + off_;
    // With 60 on, 30 off, dark first and anchor 1000, the first broadcast starts at 1030. At 1010
    // t is floorMod(-20, 90) = 70, which is dark; at 1030 it is 0, which is live.
    const int64_t t = floorMod(now - anchor_ - (darkFirst_ ? off_ : 0), cycle);
    return t < on_;
}

// The next moment after now when the schedule goes on air; none when it never does (or never stops).
std::optional<int64_t> Tower::nextOnAir(int64_t now) const
{
    if (on_ <= 0 || off_ <= 0)
        return std::nullopt;
    const int64_t cycle = on_ + off_;
    const int64_t start = anchor_ + (darkFirst_ ? off_ : 0);
    // The added 1 makes the result strictly later than now. In the same example 1010 gives 1030,
    // and 1030 itself gives 1120.
    return start + (floorDiv(now - start, cycle) + 1) * cycle;
}

bool Tower::newsLive(int64_t now) const
{
    std::lock_guard lock(mutex_);
    switch (mode_) {
    case Mode::Live:
        return true;
    case Mode::Dark:
        // Without an end time the channel stays dark until another call changes the mode. Once a
        // timed pause has passed, the schedule answers although mode_ still says Dark.
        if (!darkUntil_ || now < *darkUntil_)
            return false;
        return scheduleLive(now);
    case Mode::Schedule:
        break;
    }
    return scheduleLive(now);
}

bool Tower::streamLive(const QString &name, int64_t now) const
{
    // newsLive locks mutex_ itself, so it is called before the lock is taken here; news and state
    // keep the same order.
    if (name == QLatin1String("news"))
        return newsLive(now);
    std::lock_guard lock(mutex_);
    // A name that is not one of the known channels is reported as off air.
    if (name != QLatin1String("weather") && name != QLatin1String("harbor-cam"))
        return false;
    return !darkChannels_.count(name);
}

QString Tower::rfc3339(int64_t t)
{
    return QDateTime::fromSecsSinceEpoch(t, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QString Tower::humanLabel(int64_t t, int64_t now)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(t, QTimeZone::utc());
    // Days are compared in UTC, so at 23:30 a broadcast at 00:10 is labelled "Tomorrow".
    const QDate today = QDateTime::fromSecsSinceEpoch(now, QTimeZone::utc()).date();
    const QString time = when.toString(QStringLiteral("HH:mm")) + QStringLiteral(" UTC");
    if (when.date() == today)
        return QStringLiteral("Today at ") + time;
    if (when.date() == today.addDays(1))
        return QStringLiteral("Tomorrow at ") + time;
    return when.toString(QStringLiteral("ddd MMM d")) + QStringLiteral(" at ") + time;
}

QJsonObject Tower::news(int64_t now) const
{
    const bool live = newsLive(now);
    std::lock_guard lock(mutex_);
    std::optional<int64_t> next;
    // A timed pause ends with a broadcast, since forceDark moves the anchor there. An open-ended
    // one has no next broadcast; in the other cases the schedule supplies it, even while forced
    // live.
    if (mode_ == Mode::Dark && darkUntil_ && now < *darkUntil_)
        next = *darkUntil_;
    else if (mode_ != Mode::Dark || darkUntil_)
        next = nextOnAir(now);

    // At least 1, so that a schedule with both lengths at zero doesn't divide by zero.
    const int64_t cycle = std::max<int64_t>(on_ + off_, 1);
    // Picks the programme by cycle number: with a 90-second cycle, 200 seconds after the anchor is
    // cycle 2 and so the third entry. During a timed pause the anchor lies ahead, and floorMod
    // keeps the negative cycle number inside the array.
    const auto &p = programmes[floorMod(floorDiv(now - anchor_, cycle), std::size(programmes))];
    QJsonArray ticker;
    for (const char *line : tickerLines)
        ticker.append(QString::fromUtf8(line));
    QJsonObject channels{
        {QStringLiteral("7"),
            QJsonObject{{QStringLiteral("label"), QStringLiteral("Weather Radar")},
                {QStringLiteral("path"), QStringLiteral("weather")}}},
        {QStringLiteral("12"),
            QJsonObject{{QStringLiteral("label"), QStringLiteral("Harbor Cam")},
                {QStringLiteral("path"), QStringLiteral("/live/harbor-cam/index.m3u8")}}},
    };
    QJsonObject n{
        {QStringLiteral("tower_live"), live},
        {QStringLiteral("takeover"), false},
        {QStringLiteral("hls_url"), QStringLiteral("/live/news/index.m3u8")},
        {QStringLiteral("mode"), QStringLiteral("hls")},
        {QStringLiteral("youtube_id"), QString()},
        {QStringLiteral("tagline"), QStringLiteral("The public record, live from the Quillbay tower.")},
        {QStringLiteral("program_title"), QString::fromUtf8(p.title)},
        {QStringLiteral("program_note"), QString::fromUtf8(p.note)},
        {QStringLiteral("next_broadcast"), next ? rfc3339(*next) : QString()},
        {QStringLiteral("next_broadcast_label"), next ? humanLabel(*next, now) : QString()},
        {QStringLiteral("ticker"), ticker},
        {QStringLiteral("channels"), channels},
    };
    // Overrides go in last and replace any member of the same name, even tower_live. They change
    // this report alone; streamLive doesn't look at them.
    for (auto it = overrides_.begin(); it != overrides_.end(); ++it)
        n.insert(it.key(), it.value());
    return n;
}

QJsonObject Tower::state(int64_t now) const
{
    const bool live = newsLive(now);
    std::lock_guard lock(mutex_);
    QJsonArray dark;
    for (const QString &c : darkChannels_)
        dark.append(c);
    const char *mode = mode_ == Mode::Live ? "live" : mode_ == Mode::Dark ? "dark" : "schedule";
    // After a timed pause has run out, this can show mode "dark" and a past dark_until beside a
    // true tower_live, because the change back is worked out on reading and not stored.
    return QJsonObject{{QStringLiteral("mode"), QString::fromLatin1(mode)},
        {QStringLiteral("tower_live"), live}, {QStringLiteral("on_seconds"), qint64(on_)},
        {QStringLiteral("off_seconds"), qint64(off_)},
        {QStringLiteral("dark_until"), darkUntil_ ? QJsonValue(rfc3339(*darkUntil_)) : QJsonValue()},
        {QStringLiteral("dark_channels"), dark}, {QStringLiteral("news_overrides"), overrides_}};
}

// The schedule's lengths and anchor are left alone, so followSchedule can pick it up again later.
void Tower::forceLive()
{
    std::lock_guard lock(mutex_);
    mode_ = Mode::Live;
    darkUntil_.reset();
}

void Tower::forceDark(std::optional<int64_t> forSeconds, int64_t now)
{
    std::lock_guard lock(mutex_);
    mode_ = Mode::Dark;
    darkUntil_.reset();
    if (forSeconds) {
        darkUntil_ = now + *forSeconds;
        // Back on air when the pause ends: the schedule restarts there.
        anchor_ = *darkUntil_;
        // The cycle has to open with its on-air part, or the end of the pause would begin another
        // dark stretch.
        darkFirst_ = false;
    }
}

// The new cycle starts at now. An onSeconds of zero or less means never on air; otherwise an
// offSeconds of zero or less means always on air.
void Tower::setSchedule(int64_t onSeconds, int64_t offSeconds, bool darkFirst, int64_t now)
{
    std::lock_guard lock(mutex_);
    mode_ = Mode::Schedule;
    darkUntil_.reset();
    on_ = onSeconds;
    off_ = offSeconds;
    anchor_ = now;
    darkFirst_ = darkFirst;
}

// Rejoins the cycle at the point it would have reached by now, without restarting it; use
// setSchedule to start afresh.
void Tower::followSchedule()
{
    std::lock_guard lock(mutex_);
    mode_ = Mode::Schedule;
    darkUntil_.reset();
}

// Repeating a call is harmless, as the names form a set. The news channel isn't governed by this
// set but by the mode and schedule.
void Tower::setChannelLive(const QString &name, bool live)
{
    std::lock_guard lock(mutex_);
    if (live)
        darkChannels_.erase(name);
    else
        darkChannels_.insert(name);
}

// Replaces the earlier overrides as a whole instead of merging, so an empty object removes them.
void Tower::setNewsOverrides(const QJsonObject &overrides)
{
    std::lock_guard lock(mutex_);
    overrides_ = overrides;
}

// Also brings back darkened channels and drops the overrides, with a fresh default cycle opening
// on air at now.
void Tower::reset(int64_t now)
{
    std::lock_guard lock(mutex_);
    mode_ = Mode::Schedule;
    anchor_ = now;
    darkFirst_ = false;
    on_ = defaultOnSeconds;
    off_ = defaultOffSeconds;
    darkUntil_.reset();
    darkChannels_.clear();
    overrides_ = {};
}
