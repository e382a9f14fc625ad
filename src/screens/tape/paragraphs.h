#pragma once
// Cuts a transcript into reading passages.
#include "common/textutil.h"

#include <QString>
#include <QStringList>

// Splits text into lines at every line break (LF, VT, FF, CR, CR LF, NEL, LS, PS), trims tabs and
// space separators from each line, skips blank ones, and joins lines with one space until a
// paragraph holds at least `target` user-perceived characters, so every paragraph but the last
// has at least `target` characters. A line longer than the target (a whole meeting on one line)
// is cut where the paragraph reaches the target: at the next sentence end, or, when that is more
// than another target away, at the next word boundary (beside a blank where there is one). Words
// are never cut, and no character but the blanks at a cut is dropped.
QStringList paragraphsOf(const QString &text, qsizetype target = 420);

// User-perceived characters (grapheme clusters) in text.
using textutil::graphemeCount;
