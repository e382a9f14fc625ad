#pragma once
// The toolkit's log category, "quillbay.app": start-up and focus repairs. Warnings are on by
// default; QT_LOGGING_RULES="quillbay.app.debug=true" shows the rest.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
