// Raw text (any bytes, read as UTF-8) into passages; the first byte picks a small target so
// the joining and the cutting of long lines are exercised as well as the splitting. Every
// passage but the last reaches the target, and apart from blanks and line breaks the passages
// hold exactly the text's characters, in order. The text's opening characters, taken as a
// search, are then found in the passages: every match is a whole word there whose search form
// is one of the searched words.
#include "screens/tape/paragraphs.h"
#include "screens/tape/transcriptmatch.h"

#include <QString>

namespace {

QString withoutSpacing(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool lineBreak = (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
        if (!lineBreak && !textutil::isBlank(u))
            out.append(c);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype target = data[0] % 64;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QStringList passages = paragraphsOf(text, target);
    for (qsizetype i = 0; i + 1 < passages.size(); ++i)
        if (graphemeCount(passages[i]) < target)
            __builtin_trap(); // every passage but the last reaches the target
    if (withoutSpacing(passages.join(QString())) != withoutSpacing(text))
        __builtin_trap(); // nothing lost, added or moved

    const QStringList words = searchWords(QStringView(text).left(24));
    for (const TextMatch &m : matchesIn(passages, words)) {
        const QString &p = passages[m.passage];
        if (m.start < 0 || m.length <= 0 || m.start + m.length > p.size())
            __builtin_trap();
        if (!words.contains(searchFold(QStringView(p).sliced(m.start, m.length))))
            __builtin_trap();
        // whole words: the matches found in the word alone are the word itself
        const QList<TextMatch> alone = matchesIn(QStringView(p).sliced(m.start, m.length), words);
        if (alone.size() != 1 || alone[0].start != 0 || alone[0].length != m.length)
            __builtin_trap();
    }
    return 0;
}
