#pragma once
// Writing the user's settings file (Settings::userFile()) from the settings screen: keys are
// set or removed in place, every other line and comment kept, and the whole file is written to a
// temporary beside it and renamed over it, so a crash or a full disk leaves the old file or the
// new one, never half of one.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace settingsfile {
// A null value removes the key. The error text when the file can't be written, or when a key
// or value would break the file's line form (a line break, a key with '=' or a comment mark).
using Change = QPair<QString, std::optional<QString>>;
std::optional<QString> write(const QString &path, const QList<Change> &changes);
} // namespace settingsfile
