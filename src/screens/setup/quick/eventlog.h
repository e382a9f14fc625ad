#pragma once
// The event log for the diagnostics page: the last 50 warnings (and worse) the application
// logged, newest first, and the last word of the remote's sources and of the player ("cec: ...",
// "gamepads: ...", "decoder ..."), which they log at info level. install() once, first thing in
// main(): it chains to the handler and the category filter that were there, so the log on
// standard error stays exactly as the logging rules make it; the info lines it reads are
// switched on for it alone.
#include <QDateTime>
#include <QList>
#include <QString>

namespace eventlog {
struct Entry {
    QDateTime when;
    QString text; // "category: message"
};
void install();
QList<Entry> warnings(); // newest first, at most kKept
constexpr int kKept = 50;
QString cec(); // the last "cec: ..." line, without the "cec: "; empty: none yet
QString gamepads(); // likewise
QString decoder(); // "software (h264)" / "vaapi (h264)"; empty until a picture has played
} // namespace eventlog
