#include "covers/text.h"

#include <QTextBoundaryFinder>

namespace covertext {

bool oneUnitPerCharacter(const QString &s);

namespace {

bool isBlank(char16_t u)
{
    // U+0009 and the space separators (category Zs), all in the BMP.
    switch (u) {
    case 0x0009: case 0x0020: case 0x00A0: case 0x1680: case 0x202F: case 0x205F: case 0x3000:
        return true;
    default:
        return u >= 0x2000 && u <= 0x200A;
    }
}

// A code unit that is always a character of its own, whatever stands beside it: below U+0300
// (but CR, which pairs with LF), Latin Extended Additional, and general punctuation, super- and
// subscripts and currency signs (but the joiners U+200C and U+200D). Most titles hold nothing
// else, and the boundary finder is then not needed.
bool standsAlone(char16_t u)
{
    return (u < 0x300 && u != u'\r') || (u >= 0x1E00 && u < 0x1F00)
        || (u >= 0x2000 && u < 0x20D0 && u != 0x200C && u != 0x200D);
}

// Offset of the end of the first n characters (s.size() when s has fewer).
qsizetype offsetOfCharacter(const QString &s, qsizetype n)
{
    if (n <= 0)
        return 0;
    if (oneUnitPerCharacter(s))
        return std::min(n, s.size());
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    qsizetype pos = 0;
    for (qsizetype k = 0; k < n; ++k) {
        pos = f.toNextBoundary();
        if (pos < 0)
            return s.size();
    }
    return pos;
}

} // namespace

bool oneUnitPerCharacter(const QString &s)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!standsAlone(p[i]) && !(p[i] == u'\r' && (i + 1 == n || p[i + 1] != u'\n')))
            return false;
    }
    return true;
}

QString trimmed(const QString &s)
{
    qsizetype b = 0, e = s.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
    while (b < e && isBlank(p[b]))
        ++b;
    while (e > b && isBlank(p[e - 1]))
        --e;
    return b == 0 && e == s.size() ? s : s.sliced(b, e - b);
}

QList<qsizetype> characterStarts(const QString &s)
{
    QList<qsizetype> starts;
    if (oneUnitPerCharacter(s)) {
        starts.reserve(s.size() + 1);
        for (qsizetype i = 0; i <= s.size(); ++i)
            starts.append(i);
        return starts;
    }
    starts.append(0);
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    for (qsizetype pos = f.toNextBoundary(); pos > 0; pos = f.toNextBoundary())
        starts.append(pos);
    if (starts.last() != s.size())
        starts.append(s.size());
    return starts;
}

qsizetype characterCount(const QString &s)
{
    if (oneUnitPerCharacter(s))
        return s.size();
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
    qsizetype n = 0;
    while (f.toNextBoundary() > 0)
        ++n;
    return n;
}

QString leftCharacters(const QString &s, qsizetype n)
{
    return s.first(offsetOfCharacter(s, n));
}

QString dropCharacters(const QString &s, qsizetype n)
{
    return s.sliced(offsetOfCharacter(s, n));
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

bool beginsWith(const QString &text, const QString &prefix)
{
    if (prefix.isEmpty())
        return true;
    if (oneUnitPerCharacter(text) && oneUnitPerCharacter(prefix))
        return text.startsWith(prefix);
    const QString t = text.normalized(QString::NormalizationForm_C);
    const QString p = prefix.normalized(QString::NormalizationForm_C);
    if (!t.startsWith(p))
        return false;
    if (p.size() == t.size())
        return true;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, t);
    f.setPosition(p.size());
    return f.isAtBoundary();
}

} // namespace covertext
