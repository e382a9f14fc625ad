#pragma once
// Records as QML reads them: maps keyed by field name, the names quillbay-inspect prints
// (hubjson, coverjson). Everything C++ hands QML about a tape passes through here, and a tape
// map QML hands back is read by tapeFrom alone.
#include "covers/cover.h"
#include "hub/records.h"

#include <QVariantMap>

namespace qmlrecords {
// Far more than a box, a spine, a shelf's header or the detail page can show; a longer hub text
// would only cost text layout on the GUI thread (a box's title is laid out several times to fit).
constexpr qsizetype kShownUnits = 400;

// s when it has at most `limit` UTF-16 units; else its start, cut at a grapheme boundary (or,
// inside one grapheme longer than that, between code points), ended with an ellipsis.
QString shown(const QString &s, qsizetype limit = kShownUnits);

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
