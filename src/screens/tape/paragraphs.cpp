#include "screens/tape/paragraphs.h"
#include "common/textutil.h"

#include <algorithm>

namespace {

using textutil::standsAlone;

// Whether a cluster boundary falls between the end of `before` and a following space.
bool breaksBeforeSpace(QStringView before)
{
    if (before.isEmpty() || standsAlone(before.last().unicode()))
        return true;
    qsizetype start = before.size() - 1;
    if (start > 0 && before[start].isLowSurrogate() && before[start - 1].isHighSurrogate())
        --start;
    const QString pair = before.sliced(start).toString() + u' ';
    return textutil::GraphemeBoundaries(pair).at(pair.size() - 1);
}

} // namespace

QStringList paragraphsOf(const QString &text, qsizetype target)
{
    QStringList out;
    QString current;
    qsizetype currentCount = 0;
    const qsizetype reserve = std::clamp<qsizetype>(target * 2, 16, 4096);

    auto takeLine = [&](QStringView raw, bool simple) {
        const QStringView line = textutil::trimmed(raw);
        if (line.isEmpty())
            return;
        qsizetype count;
        if (current.isEmpty()) {
            count = simple ? line.size() : graphemeCount(line);
            current.reserve(std::max(reserve, line.size()));
            current.append(line);
        } else {
            // The joining space may fuse with a mark that opens the line, or with a prepend
            // character that closes the paragraph, so count it together with its neighbours.
            qsizetype piece = simple ? line.size() + 1 : graphemeCount(QString(u' ' + line.toString()));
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
        } else if (simple && !standsAlone(c)) {
            simple = false;
        }
    }
    endLine(n);
    if (!current.isEmpty())
        out.append(current);
    return out;
}
