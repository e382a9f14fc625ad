#pragma once
// The application's log category, "quillbay.app": start-up and window facts. Like every
// quillbay.* category it shows warnings by default, to standard error (the journal under
// systemd); QT_LOGGING_RULES="quillbay.*.info=true" shows the rest.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
