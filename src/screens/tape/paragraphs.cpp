#include "screens/tape/paragraphs.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

bool isLineBreak(char16_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u == u' ' || u == u'\t';
    return c.category() == QChar::Separator_Space;
}

QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

// Code units that are always a cluster of their own: below U+0300 (no marks, joiners, jamo or
// surrogates; CR LF never occurs inside a line) and the punctuation block minus ZWNJ and ZWJ,
// which holds the dashes, curly quotes and ellipsis transcripts are full of.
bool isSimple(QStringView s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x0300)
            continue;
        if (u >= 0x2000 && u <= 0x206F && u != 0x200C && u != 0x200D)
            continue;
        return false;
    }
    return true;
}

qsizetype slowCount(QStringView s)
{
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s.data(), s.size());
    qsizetype n = 0;
    while (f.toNextBoundary() > 0)
        ++n;
    return n;
}

// Whether a cluster boundary falls between the end of `before` and a following space.
bool breaksBeforeSpace(QStringView before)
{
    if (before.isEmpty() || isSimple(before.last(1)))
        return true;
    QString pair;
    qsizetype start = before.size() - 1;
    if (start > 0 && before[start].isLowSurrogate() && before[start - 1].isHighSurrogate())
        --start;
    pair = before.sliced(start).toString() + u' ';
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, pair);
    f.setPosition(pair.size() - 1);
    return f.isAtBoundary();
}

} // namespace

qsizetype graphemeCount(QStringView text)
{
    return isSimple(text) ? text.size() : slowCount(text);
}

QStringList paragraphsOf(const QString &text, qsizetype target)
{
    QStringList out;
    QString current;
    qsizetype currentCount = 0;
    const qsizetype reserve = std::clamp<qsizetype>(target * 2, 16, 4096);

    auto takeLine = [&](QStringView raw, bool simple) {
        const QStringView line = trimBlanks(raw);
        if (line.isEmpty())
            return;
        qsizetype count;
        if (current.isEmpty()) {
            count = simple ? line.size() : slowCount(line);
            current.reserve(std::max(reserve, line.size()));
            current.append(line);
        } else {
            // The joining space may fuse with a mark that opens the line, or with a prepend
            // character that closes the paragraph, so count it together with its neighbours.
            qsizetype piece = simple ? line.size() + 1 : slowCount(QString(u' ' + line.toString()));
            if (!breaksBeforeSpace(current))
                --piece;
            count = currentCount + piece;
            current.append(u' ');
            current.append(line);
        }
        if (count < target) {
            currentCount = count;
        } else {
            out.append(std::move(current));
            current = QString();
            currentCount = 0;
        }
    };

    // One pass finds the breaks and whether each line can be counted by code units.
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype start = 0;
    bool simple = true;
    auto endLine = [&](qsizetype i) {
        if (i > start)
            takeLine(QStringView(text).sliced(start, i - start), simple);
        start = i + 1;
        simple = true;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x0300) {
            if ((c <= 0x0D && c >= 0x0A) || c == 0x85)
                endLine(i);
        } else if (c == 0x2028 || c == 0x2029) {
            endLine(i);
        } else if (simple && !isSimple(QStringView(p + i, 1))) {
            simple = false;
        }
    }
    endLine(n);
    if (!current.isEmpty())
        out.append(current);
    return out;
}
