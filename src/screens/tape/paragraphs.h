#pragma once
// Cuts a transcript into reading passages.
#include "common/textutil.h"

#include <QString>
#include <QStringList>

// Splits text into lines at every line break (LF, VT, FF, CR, CR LF, NEL, LS, PS), trims tabs and
// space separators from each line, skips blank ones, and joins lines with one space until a
// paragraph holds at least `target` user-perceived characters. Lines are never cut, so every
// paragraph but the last has at least `target` characters.
QStringList paragraphsOf(const QString &text, qsizetype target = 420);

// User-perceived characters (grapheme clusters) in text.
using textutil::graphemeCount;
