#include "screens/tape/paragraphs.h"
#include "common/textutil.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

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
    bool currentSimple = true; // every piece so far one unit per grapheme: the count is exact
    const qsizetype reserve = std::clamp<qsizetype>(target * 2, 16, 4096);

    // Adds one trimmed, non-empty piece to the paragraph in progress: after one space when it
    // starts a line or followed blanks, straight on when it was cut from a run without them.
    auto takePiece = [&](QStringView piece, bool simple, bool spaced) {
        qsizetype count;
        if (current.isEmpty()) {
            currentSimple = true;
            count = simple ? piece.size() : graphemeCount(piece);
            current.reserve(std::max(reserve, piece.size()));
            current.append(piece);
        } else if (spaced) {
            // The joining space may fuse with a mark that opens the piece, or with a prepend
            // character that closes the paragraph, so count it together with its neighbours.
            qsizetype added = simple ? piece.size() + 1 : graphemeCount(QString(u' ' + piece.toString()));
            if (!breaksBeforeSpace(current))
                --added;
            count = currentCount + added;
            current.append(u' ');
            current.append(piece);
        } else {
            current.append(piece);
            count = simple ? currentCount + piece.size() : graphemeCount(current);
        }
        currentSimple = currentSimple && simple;
        // Counted piece by piece the figure can be off where a piece meets the paragraph: some
        // scripts' clusters depend on more than the two characters there (a space and a
        // Myanmar vowel sign form one cluster after a control character, two at the start of a
        // text). A paragraph about to be closed is counted whole, once.
        if (count >= target && !currentSimple)
            count = graphemeCount(current);
        if (count < target) {
            currentCount = count;
        } else {
            out.append(std::move(current));
            current = QString();
            currentCount = 0;
        }
    };

    // A line longer than the target is cut where the paragraph in progress reaches it: at the
    // first sentence end from there, unless that lies more than another target further on;
    // then at the first word boundary. A word is never cut.
    auto takeLongLine = [&](QStringView line, bool simple) {
        const qsizetype n = line.size();
        QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, line.data(), n);
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, line.data(), n);
        std::optional<QTextBoundaryFinder> graphemes;
        if (!simple)
            graphemes.emplace(QTextBoundaryFinder::Grapheme, line.data(), n);
        // The offset `count` characters after pos (n when the line ends first).
        auto advance = [&](qsizetype pos, qsizetype count) {
            if (!graphemes)
                return std::min(n, pos + count);
            graphemes->setPosition(pos);
            for (; count > 0 && pos < n; --count)
                pos = graphemes->toNextBoundary();
            return pos < 0 ? n : pos;
        };
        auto boundaryFrom = [&](QTextBoundaryFinder &f, qsizetype pos) {
            f.setPosition(pos);
            if (f.isAtBoundary())
                return pos;
            const qsizetype next = f.toNextBoundary();
            return next < 0 ? n : next;
        };
        auto blankAt = [&](qsizetype i) { return i >= 0 && i < n && textutil::isBlank(line[i].unicode()); };
        // The first word boundary from pos, preferring one beside a blank before limit (so a
        // comma stays with its word); in scripts written without spaces, any.
        auto wordCut = [&](qsizetype pos, qsizetype limit) {
            const qsizetype first = boundaryFrom(words, pos);
            for (qsizetype b = first; b >= 0 && b <= limit && b < n; b = words.toNextBoundary())
                if (blankAt(b) || blankAt(b - 1))
                    return b;
            return first;
        };
        qsizetype pos = 0, nextSentence = -1;
        bool spaced = true;
        while (pos < n) {
            const qsizetype need
                = std::max<qsizetype>(1, target - (current.isEmpty() ? 0 : currentCount + (spaced ? 1 : 0)));
            const qsizetype reach = advance(pos, need);
            qsizetype cut = n;
            if (reach < n) {
                const qsizetype limit = advance(reach, target);
                // The search runs forward only: a sentence end found past an earlier reach is
                // still the first one from this reach (a line without any stays linear).
                if (nextSentence < reach)
                    nextSentence = boundaryFrom(sentences, reach);
                cut = nextSentence;
                if (cut > limit)
                    cut = wordCut(reach, limit);
            }
            const QStringView piece = textutil::trimmed(line.sliced(pos, cut - pos));
            if (!piece.isEmpty())
                takePiece(piece, simple, spaced);
            spaced = blankAt(cut) || blankAt(cut - 1);
            pos = cut;
        }
    };

    auto takeLine = [&](QStringView raw, bool simple) {
        const QStringView line = textutil::trimmed(raw);
        if (line.isEmpty())
            return;
        if (line.size() <= target) // no more characters than code units
            takePiece(line, simple, true);
        else
            takeLongLine(line, simple);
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
