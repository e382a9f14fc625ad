#pragma once
// The input sources' log category, "quillbay.input": one info line when each source starts
// (and when a controller comes or goes); a debug line per key delivered
// (QT_LOGGING_RULES="quillbay.input.debug=true").
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcInput)
