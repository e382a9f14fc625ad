#pragma once
// Finds the words of a tape search in a transcript the way the hub's search matched them: whole
// words (runs of letters, digits and their marks; in the transcript also of characters newer than
// Unicode 6.1, such as most emoji, as the hub's index reads them), compared without case, without
// the combining accents U+0300-U+036F, and with an accented Latin letter read as its plain ASCII
// letter ("é" is "e"; "ø" and Greek or Cyrillic letters keep their accents), as the index folds
// them.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The search form of one word: case folded, accents removed as above.
QString searchFold(QStringView word);

// The words of a search text, each in its search form, once, in order of first appearance.
QStringList searchWords(QStringView query);

// One match: a whole word of a passage (UTF-16 offsets into it).
struct TextMatch {
    int passage = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextMatch &) const = default;
};

// Every word of `text` that is one of `words` (search forms), in order; `passage` is copied
// into each match.
QList<TextMatch> matchesIn(QStringView text, const QStringList &words, int passage = 0);

// Every match in the passages, in reading order.
QList<TextMatch> matchesIn(const QStringList &passages, const QStringList &words);

// The match to go to from match `current` (an index into matches, -1 for none) with the reader at
// `passage`. While the reader is still at the current match's passage the neighbour of the current
// match; once it has moved away, the first match from the start of its passage on (next) or the
// last one before its passage (previous). -1 when there is none that way.
int nextMatch(const QList<TextMatch> &matches, int passage, int current);
int previousMatch(const QList<TextMatch> &matches, int passage, int current);
