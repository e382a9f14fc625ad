#include "common/textutil.h"

#include <algorithm>

namespace textutil {

namespace {

// Offset of the end of the first n graphemes (s.size() when s has fewer).
qsizetype offsetOfGrapheme(QStringView s, qsizetype n)
{
    if (n <= 0)
        return 0;
    if (oneUnitPerGrapheme(s))
        return std::min(n, s.size());
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s.data(), s.size());
    qsizetype pos = 0;
    for (qsizetype k = 0; k < n; ++k) {
        pos = f.toNextBoundary();
        if (pos < 0)
            return s.size();
    }
    return pos;
}

// Whether pos (0 < pos < s.size()) is a grapheme boundary of s. Only what precedes pos and the
// code point at it decide, so the finder reads no further.
bool boundaryAt(QStringView s, qsizetype pos)
{
    const qsizetype end = std::min(s.size(), pos + 2);
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s.data(), end);
    f.setPosition(pos);
    return f.isAtBoundary();
}

// Graphemes longer than this are compared by code units alone: canonical reordering of one
// cluster costs time quadratic in its marks, and no real title holds such a cluster.
constexpr qsizetype kLongestNormalisedGrapheme = 64;

bool sameGrapheme(QStringView a, QStringView b)
{
    if (a.size() > kLongestNormalisedGrapheme || b.size() > kLongestNormalisedGrapheme)
        return false;
    return a.toString().normalized(QString::NormalizationForm_C)
        == b.toString().normalized(QString::NormalizationForm_C);
}

} // namespace

bool isBlank(char16_t u)
{
    // The space separators (category Zs) all lie in the BMP.
    switch (u) {
    case 0x0009:
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return u >= 0x2000 && u <= 0x200A;
    }
}

bool blankOnly(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return isBlank(c.unicode()); });
}

QStringView trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b].unicode()))
        ++b;
    while (e > b && isBlank(s[e - 1].unicode()))
        --e;
    return s.sliced(b, e - b);
}

QString trimmed(const QString &s)
{
    const QStringView t = trimmed(QStringView(s));
    return t.size() == s.size() ? s : t.toString();
}

// Below U+0300 (but CR), Latin Extended Additional, and general punctuation, super- and
// subscripts and currency signs (but the joiners U+200C and U+200D). Most titles and
// transcripts hold nothing else.
bool standsAlone(char16_t u)
{
    return (u < 0x300 && u != u'\r') || (u >= 0x1E00 && u < 0x1F00)
        || (u >= 0x2000 && u < 0x20D0 && u != 0x200C && u != 0x200D);
}

bool oneUnitPerGrapheme(QStringView s)
{
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (!standsAlone(u) && !(u == u'\r' && (i + 1 == n || s[i + 1] != u'\n')))
            return false;
    }
    return true;
}

qsizetype graphemeCount(QStringView s)
{
    if (oneUnitPerGrapheme(s))
        return s.size();
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s.data(), s.size());
    qsizetype n = 0;
    while (f.toNextBoundary() > 0)
        ++n;
    return n;
}

QList<qsizetype> graphemeStarts(QStringView s)
{
    QList<qsizetype> starts;
    if (oneUnitPerGrapheme(s)) {
        starts.reserve(s.size() + 1);
        for (qsizetype i = 0; i <= s.size(); ++i)
            starts.append(i);
        return starts;
    }
    starts.append(0);
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s.data(), s.size());
    for (qsizetype pos = f.toNextBoundary(); pos > 0; pos = f.toNextBoundary())
        starts.append(pos);
    if (starts.last() != s.size())
        starts.append(s.size());
    return starts;
}

QString shortened(const QString &s, qsizetype limit)
{
    limit = std::max<qsizetype>(limit, 2);
    if (s.size() <= limit)
        return s;
    // Boundaries up to limit - 1 are the same in this head as in s: each depends on what
    // precedes it and on the code point that starts there, complete with its low surrogate.
    const QList<qsizetype> starts = graphemeStarts(QStringView(s).first(limit + 1));
    qsizetype cut = 0;
    for (qsizetype start : starts) {
        if (start > limit - 1)
            break;
        cut = start;
    }
    if (cut == 0) {
        cut = limit - 1;
        if (s[cut - 1].isHighSurrogate())
            --cut;
    }
    while (cut > 0 && s[cut - 1].isSpace())
        --cut;
    return s.first(cut) + QChar(0x2026);
}

QString graphemePrefix(const QString &s, qsizetype n)
{
    return s.first(offsetOfGrapheme(s, n));
}

QString dropGraphemes(const QString &s, qsizetype n)
{
    return s.sliced(offsetOfGrapheme(s, n));
}

// Code units first; where they part, the two texts are walked grapheme by grapheme from the
// last boundary they share, and only a pair of graphemes that differ is normalised. Normalising
// whole texts would cost time quadratic in their length (QString::normalized recombines in place).
bool beginsWith(const QString &text, const QString &prefix)
{
    if (prefix.isEmpty())
        return true;
    const QStringView t(text), p(prefix);
    const qsizetype n = std::min(t.size(), p.size());
    qsizetype i = 0;
    while (i < n && t[i] == p[i])
        ++i;
    if (i == p.size())
        return i == t.size() || oneUnitPerGrapheme(t.sliced(i - 1, 2)) || boundaryAt(t, i);
    if (oneUnitPerGrapheme(p) && oneUnitPerGrapheme(t))
        return false;
    // A boundary before i is the same in both texts: it depends only on what precedes it and on
    // the unit at it, and those are shared.
    qsizetype from = 0;
    if (i > 0) {
        QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, t.data(), i);
        f.setPosition(i);
        from = std::max<qsizetype>(0, f.toPreviousBoundary());
    }
    const QStringView ts = t.sliced(from), ps = p.sliced(from);
    QTextBoundaryFinder ft(QTextBoundaryFinder::Grapheme, ts.data(), ts.size());
    QTextBoundaryFinder fp(QTextBoundaryFinder::Grapheme, ps.data(), ps.size());
    qsizetype tb = 0, pb = 0;
    while (pb < ps.size()) {
        const qsizetype te = ft.toNextBoundary(), pe = fp.toNextBoundary();
        if (te < 0 || pe < 0)
            return false;
        const QStringView gt = ts.sliced(tb, te - tb), gp = ps.sliced(pb, pe - pb);
        if (gt != gp && !sameGrapheme(gt, gp))
            return false;
        tb = te;
        pb = pe;
    }
    return true;
}

QString lowered(const QString &s)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && p[i] < 0x80 && !(p[i] >= u'A' && p[i] <= u'Z'))
        ++i;
    if (i == n)
        return s;
    qsizetype j = i;
    while (j < n && p[j] < 0x80)
        ++j;
    if (j < n) {
        // QString::toLower applies the one-to-many mappings too (U+0130 becomes "i" and
        // U+0307): the full mapping, without language-specific rules.
        return s.toLower();
    }
    QString out = s;
    char16_t *q = reinterpret_cast<char16_t *>(out.data());
    for (; i < n; ++i)
        if (q[i] >= u'A' && q[i] <= u'Z')
            q[i] = char16_t(q[i] + 32);
    return out;
}

GraphemeBoundaries::GraphemeBoundaries(QStringView s)
{
    if (!oneUnitPerGrapheme(s))
        finder_.emplace(QTextBoundaryFinder::Grapheme, s.data(), s.size());
}

bool GraphemeBoundaries::at(qsizetype pos)
{
    if (!finder_)
        return true;
    finder_->setPosition(pos);
    return finder_->isAtBoundary();
}

} // namespace textutil
