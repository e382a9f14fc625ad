#include "screens/tape/transcriptmatch.h"

#include <QChar>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

constexpr char32_t kDropped = 0xFFFFFFFF;

bool isCombiningAccent(char32_t c)
{
    return c >= 0x300 && c <= 0x36F;
}

// Letters, digits and marks make the words of a search, as the hub splits it.
bool isSearchWordChar(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// The hub's index also counts private-use characters as parts of words, and every character its
// Unicode 6.1 tables do not know (most emoji among them): "great\U0001F642" is one word there, never
// "great".
bool isTextWordChar(char32_t c)
{
    if (isSearchWordChar(c))
        return true;
    if (c < 0x80)
        return false;
    const QChar::UnicodeVersion v = QChar::unicodeVersion(c);
    return v == QChar::Unicode_Unassigned || v > QChar::Unicode_6_1
        || QChar::category(c) == QChar::Other_PrivateUse;
}

// The search form of one non-ASCII code point, kDropped for none.
char32_t foldNonAscii(char32_t c)
{
    if (isCombiningAccent(c))
        return kDropped;
    char32_t f = QChar::toCaseFolded(c);
    // An ASCII letter under marks, however deep the canonical decomposition goes, is that letter.
    char32_t base = f;
    bool marksOnly = true;
    while (base >= 0x80 && QChar::decompositionTag(base) == QChar::Canonical) {
        const QList<uint> parts = QChar::decomposition(base).toUcs4();
        if (parts.isEmpty())
            break;
        for (qsizetype i = 1; i < parts.size(); ++i)
            marksOnly = marksOnly && QChar::isMark(parts[i]);
        base = parts.first();
    }
    if (marksOnly && base < 0x80 && ((base >= 'a' && base <= 'z') || (base >= 'A' && base <= 'Z')))
        return base | 0x20;
    return f;
}

char32_t foldChar(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // A transcript in another script repeats its few hundred letters: decompose each once.
    thread_local QHash<char32_t, char32_t> known;
    auto it = known.constFind(c);
    if (it != known.constEnd())
        return *it;
    const char32_t f = foldNonAscii(c);
    if (known.size() < 4096)
        known.insert(c, f);
    return f;
}

void appendCodePoint(QString &out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(char16_t(c)));
    }
}

// Calls word(start, end, folded) for every word of text, split as a search or as a text.
template <typename F> void eachWord(QStringView text, bool search, F &&word)
{
    QString folded;
    qsizetype start = -1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            width = 2;
        }
        if (search ? isSearchWordChar(c) : isTextWordChar(c)) {
            if (start < 0) {
                start = i;
                folded.resize(0);
            }
            const char32_t f = foldChar(c);
            if (f != kDropped)
                appendCodePoint(folded, f);
        } else if (start >= 0) {
            word(start, i, folded);
            start = -1;
        }
        i += width;
    }
    if (start >= 0)
        word(start, n, folded);
}

} // namespace

QString searchFold(QStringView word)
{
    QString out;
    out.reserve(word.size());
    for (qsizetype i = 0; i < word.size();) {
        char32_t c = word[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(word[i].unicode(), word[i + 1].unicode());
            width = 2;
        }
        const char32_t f = foldChar(c);
        if (f != kDropped)
            appendCodePoint(out, f);
        i += width;
    }
    return out;
}

QStringList searchWords(QStringView query)
{
    QStringList out;
    eachWord(query, true, [&](qsizetype, qsizetype, const QString &folded) {
        // a word of accents alone folds to nothing, and the hub finds nothing for it
        if (!folded.isEmpty() && !out.contains(folded))
            out.append(folded);
    });
    return out;
}

QList<TextMatch> matchesIn(QStringView text, const QStringList &words, int passage)
{
    QList<TextMatch> out;
    if (words.isEmpty())
        return out;
    qsizetype shortest = words.first().size(), longest = 0;
    for (const QString &w : words) {
        shortest = std::min(shortest, w.size());
        longest = std::max(longest, w.size());
    }
    const QSet<QString> wanted(words.begin(), words.end());
    eachWord(text, false, [&](qsizetype start, qsizetype end, const QString &folded) {
        if (folded.size() >= shortest && folded.size() <= longest && wanted.contains(folded))
            out.append(TextMatch{passage, start, end - start});
    });
    return out;
}

QList<TextMatch> matchesIn(const QStringList &passages, const QStringList &words)
{
    QList<TextMatch> out;
    if (words.isEmpty())
        return out;
    for (qsizetype i = 0; i < passages.size(); ++i)
        out.append(matchesIn(passages[i], words, int(i)));
    return out;
}

int nextMatch(const QList<TextMatch> &matches, int passage, int current)
{
    if (current >= 0 && current < matches.size() && matches[current].passage == passage)
        return current + 1 < matches.size() ? current + 1 : -1;
    const auto it = std::lower_bound(
        matches.begin(), matches.end(), passage, [](const TextMatch &m, int p) { return m.passage < p; });
    return it == matches.end() ? -1 : int(it - matches.begin());
}

int previousMatch(const QList<TextMatch> &matches, int passage, int current)
{
    if (current >= 0 && current < matches.size() && matches[current].passage == passage)
        return current - 1;
    const auto it = std::lower_bound(
        matches.begin(), matches.end(), passage, [](const TextMatch &m, int p) { return m.passage < p; });
    return int(it - matches.begin()) - 1;
}
