#pragma once
// Text helpers shared by the covers, the transcript, the crawl and the hub client. "Grapheme"
// means a user-perceived character (an extended grapheme cluster); blanks are the tab and the
// Unicode space separators, never line breaks.
#include <QList>
#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <optional>

namespace textutil {

// U+0009 or a space separator (category Zs).
bool isBlank(char16_t u);

// Whether s holds nothing but blanks (true when empty).
bool blankOnly(QStringView s);

// Blanks removed from both ends. The QString form shares s when there is nothing to remove.
QStringView trimmed(QStringView s);
QString trimmed(const QString &s);

// A code unit that is a grapheme of its own whatever stands beside it (CR is not: it pairs
// with LF).
bool standsAlone(char16_t u);

// True when every code unit of s is a grapheme of its own (no boundary finder needed).
bool oneUnitPerGrapheme(QStringView s);

qsizetype graphemeCount(QStringView s);

// Offsets (in UTF-16 units) where each grapheme starts, plus s.size() at the end.
QList<qsizetype> graphemeStarts(QStringView s);

// The first n graphemes of s (all of s when it has fewer), and what follows them.
QString graphemePrefix(const QString &s, qsizetype n);
QString dropGraphemes(const QString &s, qsizetype n);

// s when it has at most `limit` UTF-16 units; else its start, cut at a grapheme boundary (or,
// inside one grapheme longer than that, between code points), ended with an ellipsis. Only the
// first limit + 1 units are looked at, so a text of any length costs the same.
QString shortened(const QString &s, qsizetype limit);

// Whether `text` begins with `prefix` grapheme for grapheme (canonically equivalent texts
// match; a prefix ending inside a grapheme does not).
bool beginsWith(const QString &text, const QString &prefix);

// Full Unicode lower-case mapping.
QString lowered(const QString &s);

// Answers "is this offset a grapheme boundary?" for many offsets of one text; free when the
// text is one unit per grapheme. The text must outlive it.
class GraphemeBoundaries {
public:
    explicit GraphemeBoundaries(QStringView s);
    bool at(qsizetype pos);

private:
    std::optional<QTextBoundaryFinder> finder_;
};

} // namespace textutil
