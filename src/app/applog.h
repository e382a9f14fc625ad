#pragma once
// The application's log category, "quillbay.app": start-up and window facts. Like every
// quillbay.* category it shows warnings by default, to standard error (the journal under
// systemd); QT_LOGGING_RULES="quillbay.*.info=true" shows the rest.
//
// applog::install(), first thing in main: when standard error is the journal (JOURNAL_STREAM
// names it), every line of ours starts with its syslog priority ("<3>" critical, "<4>" warning,
// "<6>" info, "<7>" debug), which journald reads, so that "journalctl -p warning" finds the
// failures. What the libraries below write to standard error themselves (ALSA, PipeWire) has
// no prefix and stays at the stream's own level, info. Elsewhere lines are Qt's usual
// "category: message".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

class QString;

namespace applog {
void install();
// Whether install() found the journal.
bool toJournal();
// A message for the operator at error priority: "quillbaytv: text" on standard error (the
// usage and setting errors before start-up).
void error(const QString &text);
} // namespace applog
