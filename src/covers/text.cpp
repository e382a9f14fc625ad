#include "covers/text.h"

#include <QTextBoundaryFinder>

namespace covertext {
namespace {

bool isBlank(char16_t u)
{
    // Every space separator lies in the BMP, so a code unit test is exact.
    return u == u'\t' || QChar::category(char32_t(u)) == QChar::Separator_Space;
}

// Below U+0300 every code unit is a character of its own, except CR LF. Most titles are
// like that, and the boundary finder is then not needed.
bool oneUnitPerCharacter(const QString &s)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(s.utf16());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] >= 0x300)
            return false;
        if (p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n')
            return false;
    }
    return true;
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
    // QString::toLower applies the special (one-to-many) mappings as well, e.g. U+0130 becomes
    // "i" followed by U+0307, which is the full mapping without language-specific rules.
    return s.toLower();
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
