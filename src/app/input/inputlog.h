#pragma once
// The input sources' log category, "quillbay.input": one info line when each source starts
// (and when a controller comes or goes); a debug line per key delivered
// (QT_LOGGING_RULES="quillbay.input.debug=true"); a warning, with the system's reason, for a
// CEC adapter or game controller that is there but can't be opened.
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcInput)

namespace inputlog {
// Why the device node at path can't be opened (for writing too when writable), as the system
// says it ("Permission denied"); empty when it can.
QString openError(const QString &path, bool writable);
} // namespace inputlog
