#pragma once
// Text helpers for the cover derivation. "Character" means a user-perceived character (an
// extended grapheme cluster); trimming takes tabs and Unicode space separators, not line breaks.
#include <QString>
#include <QList>

namespace covertext {

// Blanks (U+0009 and category Zs) removed from both ends.
QString trimmed(const QString &s);

// Offsets (in UTF-16 units) where each character starts, plus s.size() at the end.
QList<qsizetype> characterStarts(const QString &s);

qsizetype characterCount(const QString &s);
QString leftCharacters(const QString &s, qsizetype n);
QString dropCharacters(const QString &s, qsizetype n);

// Full Unicode lower-case mapping.
QString lowered(const QString &s);

// Whether `text` begins with `prefix` character for character (canonically equivalent
// texts match; a prefix ending inside a character does not).
bool beginsWith(const QString &text, const QString &prefix);

// True when every code unit of s is a character of its own (no boundary finder needed).
bool oneUnitPerCharacter(const QString &s);

} // namespace covertext
