#pragma once
// Records as QML reads them: maps keyed by field name, the names quillbay-inspect prints
// (hubjson, coverjson). Everything C++ hands QML about a tape passes through here, and a tape
// map QML hands back is read by tapeFrom alone.
#include "covers/cover.h"
#include "hub/records.h"

#include <QVariantMap>

namespace qmlrecords {
// The tape map keeps every text whole (it is read back by tapeFrom); a cover map is what the
// screens show, its texts cut (with an ellipsis) to what a screen can ever show of them.
QVariantMap tape(const Tape &);
QVariantMap cover(const VHSCover &);
// The cover derived from the tape (makeCover).
QVariantMap coverOf(const Tape &);
QVariantMap status(const TVStatus &);

// Reads a tape map back. Missing or mistyped fields take their defaults, so a map from
// anywhere (a model row, a command line, a test) gives a usable tape.
Tape tapeFrom(const QVariantMap &);
} // namespace qmlrecords
