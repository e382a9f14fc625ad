/*
 * Derives a tape's whole box from its record by fixed rules, so the same tape gets the same box on
 * every run in one language. makeCover settles the title and body name first, then hashes the tape
 * id and title into a seed that decides speed, running time, rating, tagline, catalogue number and
 * barcode; genre and shelf come from keywords, the hue from the body. Wording and date patterns
 * are translated once, on first use, and kept in function-local statics, so translators must be
 * installed before the first cover is made. The remaining functions hash finished covers and turn
 * them into QML and JSON values.
 */
#include "covers/cover.h"
#include "common/textutil.h"

#include <QCoreApplication>
#include <QDate>
#include <QJsonArray>
#include <QLocale>
#include <array>

using namespace textutil;

namespace {

// The texts stay English here; coverWords() translates them into arrays with the same indices.
struct Genre {
    // Must be lower case and start with a letter from b to z, because firstKeyword compares it
    // with lowered text and skips positions that start with anything else.
    QStringView keyword;
    QString genre;
    QString shelf;
};

// Tested in this order; the first keyword found decides.
const std::array<Genre, 10> &genreTable()
{
    // Order is priority: "planning commission" holds entries 2 and 6 and becomes an URBAN PLANNING
    // EPIC. A change in the number of rows must also be made in the arrays of CoverWords.
    static const std::array<Genre, 10> table{{
        {QStringView(u"work session"), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "CIVIC SLOW-BURN")),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Slow Burn & Study Sessions"))},
        {QStringView(u"study"), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "CIVIC SLOW-BURN")),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Slow Burn & Study Sessions"))},
        {QStringView(u"planning"), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "URBAN PLANNING EPIC")),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "City-Building Epics"))},
        {QStringView(u"zoning"), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "URBAN PLANNING EPIC")),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "City-Building Epics"))},
        {QStringView(u"budget"), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "HIGH-STAKES BUDGET HEIST")),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Money on the Table"))},
        {QStringView(u"finance"), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "HIGH-STAKES BUDGET HEIST")),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Money on the Table"))},
        {QStringView(u"commission"), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "COMMISSION NOIR")),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "After Dark: Commission Noir"))},
        {QStringView(u"committee"), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "COMMITTEE PROCEDURAL")),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Procedurals"))},
        {QStringView(u"board"), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "BOARDROOM THRILLER")),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Boardroom Thrillers"))},
        {QStringView(u"council"), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "CHAMBER DRAMA")),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Chamber Drama \u2014 New Releases"))},
    }};
    return table;
}

// Index in the genre table of the first keyword (in table order) that the text holds as a run
// of whole characters, or -1. One pass over the text instead of one search per keyword.
qsizetype firstKeyword(const QString &text)
{
    const auto &table = genreTable();
    const qsizetype none = qsizetype(table.size());
    // Keeps a view of text, which therefore has to stay alive and unchanged for the whole scan.
    GraphemeBoundaries boundaries(text);
    const QStringView t(text);
    qsizetype best = none;
    // Once entry 0 is found no other can outrank it, so the scan ends early.
    for (qsizetype i = 0; i < t.size() && best > 0; ++i) {
        const char16_t u = t[i].unicode();
        if (u < u'b' || u > u'z')
            continue;
        // Only entries ahead of the best so far are tried. In "council budget", council sets best
        // to 9, then budget lowers it to 4, although it stands later in the text.
        for (qsizetype k = 0; k < best; ++k) {
            const QStringView kw = table[k].keyword;
            // Both ends must be grapheme boundaries, so "board" followed by a combining accent
            // does not match. Word boundaries are not asked for: "boarding" matches "board".
            if (kw.front() == u && t.sliced(i).startsWith(kw) && boundaries.at(i)
                && boundaries.at(i + kw.size())) {
                best = k;
                break;
            }
        }
    }
    return best == none ? -1 : best;
}

bool isDash(QStringView c)
{
    // A dash carrying a combining mark is a longer grapheme and does not count as a dash.
    return c.size() == 1 && (c[0] == u'-' || c[0] == u'\u2013' || c[0] == u'\u2014');
}

bool isSpineSeparator(QStringView c)
{
    return c.size() == 1
        && (c[0] == u' ' || c[0] == u'-' || c[0] == u'\u2013' || c[0] == u'\u2014' || c[0] == u':'
            || c[0] == u'\u00B7');
}

// The first non-empty piece between dashes, trimmed, when it is shorter than the title;
// otherwise the title.
QString titleBodyName(const QString &title)
{
    // Holds one offset more than there are graphemes, so starts[chars] is the end of the title and
    // the loop below can treat the end like a closing dash.
    const QList<qsizetype> starts = graphemeStarts(title);
    const qsizetype chars = starts.size() - 1;
    qsizetype pieceBegin = -1, pieceEnd = -1, begin = 0;
    for (qsizetype k = 0; k <= chars; ++k) {
        const bool atEnd = k == chars;
        if (atEnd || isDash(QStringView(title).sliced(starts[k], starts[k + 1] - starts[k]))) {
            const qsizetype here = starts[k];
            // An empty piece, as before a leading dash, is passed over: "- Board" moves begin to 1
            // and ends up as "Board". For "City Council - March 9" the piece ends at 13 and is
            // trimmed to "City Council".
            if (here > begin) {
                pieceBegin = begin;
                pieceEnd = here;
                break;
            }
            if (!atEnd)
                begin = starts[k + 1];
        }
    }
    if (pieceBegin < 0)
        return title;
    const QString piece = trimmed(title.sliced(pieceBegin, pieceEnd - pieceBegin));
    // A title without dashes comes back as one piece of full length and is returned as it is. A
    // piece of blanks also gives the title; later pieces are not tried.
    if (piece.isEmpty() || graphemeCount(piece) >= chars)
        return title;
    return piece;
}

// Reads "yyyy-MM-dd" exactly (the en_US_POSIX reading of that pattern for ten characters):
// four, two and two ASCII digits, a real calendar date.
class MeetingDateReader {
public:
    std::optional<QDate> read(QStringView s) const
    {
        // The length is checked first, so the fixed indices below stay in range.
        if (s.size() != 10 || s[4] != u'-' || s[7] != u'-')
            return std::nullopt;
        auto digits = [&](qsizetype from, qsizetype count, int &out) {
            out = 0;
            for (qsizetype i = from; i < from + count; ++i) {
                if (s[i] < u'0' || s[i] > u'9')
                    return false;
                out = out * 10 + (s[i].unicode() - u'0');
            }
            return true;
        };
        int y, m, d;
        // The parts hold at most four digits, so the sums cannot overflow. Only ASCII digits pass;
        // other Unicode digits are refused.
        if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d) || y == 0)
            return std::nullopt;
        // Turns away well-formed dates that do not exist, such as 2021-02-30.
        if (!QDate::isValid(y, m, d))
            return std::nullopt;
        return QDate(y, m, d);
    }
};

// Writes "MMMM d, yyyy" in en_US: "March 9, 2021". A translation brings its own pattern and the
// locale whose month names go with it.
class DateLabelWriter {
public:
    // Reads the translations once. Without a translator translate() returns its source text, which
    // gives the English pattern and en_US.
    DateLabelWriter()
        : pattern_(QCoreApplication::translate("Cover", "MMMM d, yyyy", "long date of a meeting")),
          locale_(QCoreApplication::translate("Cover", "en_US", "locale of the long date's month names"))
    {
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        // Both pattern and locale must be the English ones for the hand-built label; otherwise
        // write() leaves the formatting to QLocale.
        english_ = pattern_ == QLatin1String("MMMM d, yyyy") && locale_.name() == us.name();
        for (int m = 1; m <= 12; ++m)
            months_[m - 1] = us.monthName(m, QLocale::LongFormat);
    }
    QString write(QDate date) const
    {
        if (!english_)
            return locale_.toString(date, pattern_);
        // months_ counts from 0, so March is months_[2]. The year is padded to four digits: year
        // 987 is written 0987.
        return months_[date.month() - 1] + u' ' + QString::number(date.day()) + QStringLiteral(", ")
            + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    }

private:
    QString pattern_;
    QLocale locale_;
    bool english_ = true;
    std::array<QString, 12> months_;
};

// Made once, on first use (thread-safe static initialisation), then only read.
const MeetingDateReader &dateReader()
{
    static const MeetingDateReader reader;
    return reader;
}

const DateLabelWriter &dateWriter()
{
    static const DateLabelWriter writer;
    return writer;
}

// A text of the box in the viewer's language; the tables hold the English.
QString coverText(const QString &english)
{
    // translate() reads its source as UTF-8, which keeps the em dashes in the tables intact. The
    // temporary byte array lives until the call returns.
    return QCoreApplication::translate("Cover", english.toUtf8().constData());
}

// The box's words in the viewer's language, looked up once: the language is chosen at start,
// and a shelf of 200 boxes then costs no lookups.
struct CoverWords {
    // Index k belongs to row k of genreTable(), so the number firstKeyword returns can be used
    // here directly.
    std::array<QString, 10> genre, shelf;
    QString otherGenre, otherShelf;
    // Run parallel to tapeRatings() and tapeTaglines(), in the same order and length.
    QList<QString> ratingFull, tagline;
};

// The statics are initialised in order on the first call: middle and closing must come before the
// two tails that join them. The tail is added after arg(), so its text is never searched for
// placeholders.
QString synopsisFor(const QString &bodyName, const QString &dateLabel, bool hasAgenda)
{
    // Everything after the opening clause depends only on the agenda flag.
    static const QString middle = QCoreApplication::translate("Cover",
        ", First Mate Yolenne dives for the sunken agenda while Captain Vessick raises his lantern over the "
        "murk of civic jargon. Tibbet tallies every vote from the wheelhouse of the steamboat \"Public "
        "Record.\" ");
    static const QString closing = QCoreApplication::translate("Cover",
        " Captain Vessick and his crew sail the municipal waterways, lifting the fog off the public record "
        "so "
        "anyone can follow along.");
    static const QString withAgenda = middle
        + QCoreApplication::translate(
            "Cover", "SPECIAL FEATURE: the original agenda packet is enclosed on this tape.")
        + closing;
    static const QString withoutAgenda = middle
        + QCoreApplication::translate(
            "Cover", "Recorded live off the public record \u2014 no agenda packet located.")
        + closing;
    static const QString opening = QCoreApplication::translate("Cover", "When %1 convenes");
    static const QString openingOn = QCoreApplication::translate("Cover", "When %1 convenes on %2");
    const QString &tail = hasAgenda ? withAgenda : withoutAgenda;
    // One pass of arg(): a body name holding "%2" stays as it is.
    return (dateLabel.isEmpty() ? opening.arg(bodyName) : openingOn.arg(bodyName, dateLabel)) + tail;
}

} // namespace

const QList<TapeRating> &tapeRatings()
{
    // The code is shown untranslated; full is the English source that coverWords() translates.
    // Covers pick by position, so reordering or resizing the list gives existing tapes other
    // ratings.
    static const QList<TapeRating> table{
        {QStringLiteral("P.G."),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "PUBLIC GOVERNANCE \u2014 all citizens admitted"))},
        {QStringLiteral("N.R."),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "NO RECESS \u2014 mature deliberation"))},
        {QStringLiteral("Q.M."),
            QStringLiteral(QT_TRANSLATE_NOOP("Cover", "QUORUM MET \u2014 viewer discretion advised"))},
        {QStringLiteral("F.O.I.A."), QStringLiteral(QT_TRANSLATE_NOOP("Cover", "FREEDOM OF INFO APPROVED"))},
    };
    return table;
}

const QList<QString> &tapeTaglines()
{
    // Also picked by position: inserting a line changes the taglines of existing tapes.
    static const QList<QString> table{
        QStringLiteral(QT_TRANSLATE_NOOP("Cover", "The fog rolls in. The record rolls on.")),
        QStringLiteral(QT_TRANSLATE_NOOP("Cover", "One agenda. One lantern. No do-overs.")),
        QStringLiteral(QT_TRANSLATE_NOOP("Cover", "They came for the minutes. They stayed for the motion.")),
        QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Every vote leaves a wake.")),
        QStringLiteral(QT_TRANSLATE_NOOP("Cover", "The public record \u2014 uncut, unrated, un-rewound.")),
        QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Somewhere past the murk, the truth makes quorum.")),
        QStringLiteral(QT_TRANSLATE_NOOP("Cover", "This session, the water rises.")),
        QStringLiteral(
            QT_TRANSLATE_NOOP("Cover", "Captain Vessick lifts the fog \u2014 you take the notes.")),
    };
    return table;
}

const QList<double> &coverHues()
{
    // Must keep ten entries, as makeCover reduces the hash modulo 10 to index it.
    static const QList<double> table{4, 20, 36, 145, 168, 200, 210, 262, 291, 330};
    return table;
}

// Mixes in whole UTF-16 units, with the product wrapping modulo 2^32. Unlike Qt's qHash for
// strings it takes no per-process seed, so results last across runs. Any change here gives
// existing tapes new boxes.
quint32 stableHash(const QString &text)
{
    quint32 h = 0x811C9DC5u;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

namespace {

const CoverWords &coverWords()
{
    // The lambda fills a local copy before the static is set, so another thread waits for the
    // finished words and never sees them half filled.
    static const CoverWords words = [] {
        CoverWords w;
        for (size_t k = 0; k < genreTable().size(); ++k) {
            w.genre[k] = coverText(genreTable()[k].genre);
            w.shelf[k] = coverText(genreTable()[k].shelf);
        }
        w.otherGenre = coverText(QStringLiteral(QT_TRANSLATE_NOOP("Cover", "PUBLIC RECORD FEATURE")));
        w.otherShelf = coverText(QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Staff Picks")));
        for (const TapeRating &r : tapeRatings())
            w.ratingFull.append(coverText(r.full));
        for (const QString &t : tapeTaglines())
            w.tagline.append(coverText(t));
        return w;
    }();
    return words;
}

} // namespace

// The order of the steps matters: the seed needs the title, the spine title needs the body name
// and date label, and the synopsis needs the names in their final language.
VHSCover makeCover(const Tape &tape)
{
    VHSCover c;
    c.id = tape.id;

    // 1. title
    // An untitled tape is derived from the English name, so its box is the same in every
    // language; the name is put in the viewer's language once the derivation is done.
    static const QString untitledEnglish = QStringLiteral(QT_TRANSLATE_NOOP("Cover", "Untitled Recording"));
    const CoverWords &words = coverWords();
    c.title = trimmed(tape.title);
    const bool untitled = c.title.isEmpty();
    if (untitled)
        c.title = untitledEnglish;

    // 2. body name, hue key, kind
    QString hueKey, kind;
    if (tape.body) {
        // A body without a name borrows one from the title, just as a tape without a body does.
        c.bodyName = tape.body->name.isEmpty() ? titleBodyName(c.title) : tape.body->name;
        // The slug is preferred, so a body keeps its hue when its name changes. Tapes with the
        // same key share a hue whatever their ids and titles.
        hueKey = tape.body->slug.isEmpty() ? c.bodyName : tape.body->slug;
        kind = tape.body->kind;
    } else {
        c.bodyName = titleBodyName(c.title);
        hueKey = c.bodyName;
    }

    // 3. seed
    const quint32 seed = stableHash(QString::number(tape.id) + u'|' + c.title);

    // 4. genre and shelf
    // Lower-casing maps each code point on its own, so the parts can be lowered apart.
    const QString lowTitle = lowered(c.title), lowBody = lowered(c.bodyName);
    // The spaces between the parts keep a one-word keyword from forming out of the end of one and
    // the start of the next.
    const QString searchText = lowTitle + u' ' + lowBody + u' ' + lowered(kind);
    c.genre = words.otherGenre;
    c.shelf = words.otherShelf;
    // With no keyword found, the general genre and shelf set above remain.
    if (const qsizetype k = firstKeyword(searchText); k >= 0) {
        c.genre = words.genre[size_t(k)];
        c.shelf = words.shelf[size_t(k)];
    }

    // 5, 6. year and date label
    c.year = QStringLiteral("19XX");
    // The year needs four characters, the label a full valid date. "2021-03-09T18:00" is cut to
    // ten characters and gives 2021 and "March 9, 2021"; "2021-3" gives the year alone. Without a
    // date the year stays 19XX and the label empty.
    if (tape.meetingDate) {
        const QString &date = *tape.meetingDate;
        const QString first10 = graphemePrefix(date, 10);
        const qsizetype chars = graphemeCount(first10);
        if (chars > 3)
            c.year = graphemePrefix(first10, 4);
        if (chars >= 10) {
            if (const auto d = dateReader().read(first10))
                c.dateLabel = dateWriter().write(*d);
        }
    }

    // 7. speed and running time
    const quint32 m = seed % 173u;
    // m runs from 0 to 172, and the running time is tied to the speed: SP gives 42 to 95, LP 96 to
    // 150, EP 151 to 214.
    c.speed = m <= 53 ? QStringLiteral("SP") : m <= 108 ? QStringLiteral("LP") : QStringLiteral("EP");
    c.runtime = qint64(m) + 42;

    // 8. rating and tagline, from the seed read as signed (arithmetic shifts)
    const qint32 s = qint32(seed);
    c.rating = wrappedPick(tapeRatings(), s >> 3);
    // The same shift over a list of the same length lands on the same row, so the translated
    // wording stays with its code.
    c.rating.full = wrappedPick(words.ratingFull, s >> 3);
    c.tagline = wrappedPick(words.tagline, s >> 7);

    // 9. hue
    c.hue = coverHues()[stableHash(hueKey) % 10u];

    // 10. spine title
    QString candidate = c.title;
    // Compared in lower case but cut from the original by graphemes, not code units, since
    // lowering can change the length: U+0130 becomes two units yet remains one grapheme.
    if (!c.bodyName.isEmpty() && beginsWith(lowTitle, lowBody)) {
        const QString rest = dropGraphemes(c.title, graphemeCount(c.bodyName));
        const QList<qsizetype> starts = graphemeStarts(rest);
        qsizetype k = 0;
        // Stops at the last entry, which is the end of rest, so starts[k] is valid even when rest
        // is empty. For " - March 9" three separators are skipped and "March 9" is left.
        while (k + 1 < starts.size()
            && isSpineSeparator(QStringView(rest).sliced(starts[k], starts[k + 1] - starts[k])))
            ++k;
        const qsizetype cut = starts[k];
        candidate = trimmed(rest.sliced(cut));
    }
    // When the title is just the body name nothing is left of it, and the date label tells the
    // tapes apart; without a date the spine repeats the title.
    c.spineTitle = !candidate.isEmpty() ? candidate : !c.dateLabel.isEmpty() ? c.dateLabel : c.title;

    // Only texts that are exactly the English placeholder are replaced, so a real body name or a
    // date on the spine stays. This has to precede the synopsis, which quotes the body name.
    if (untitled) {
        const QString shown = coverText(untitledEnglish);
        for (QString *text : {&c.title, &c.bodyName, &c.spineTitle})
            if (*text == untitledEnglish)
                *text = shown;
    }

    // 11. catalogue number
    c.catalogNo = QStringLiteral("RH ") + QString::number(seed % 8999u + 1000u) + QStringLiteral(" \u00B7 ")
        + c.speed;

    // 12. synopsis
    c.synopsis = synopsisFor(c.bodyName, c.dateLabel, tape.hasAgenda);

    // 13. barcode
    quint32 x = seed;
    c.barcode.reserve(28);
    for (int i = 0; i < 28; ++i) {
        // Each round scrambles x and takes its two lowest bits, 0 to 3, as a bar 1 to 4 wide. A
        // seed of 0 stays 0 and gives 28 bars of width 1.
        x = (x ^ (x >> 15)) * 0x85EBCA77u;
        c.barcode.append(qint64(x & 3u) + 1);
    }

    // 14.
    c.hasAgenda = tape.hasAgenda;
    c.hasTranscript = tape.hasTranscript;
    return c;
}

size_t qHash(const TapeRating &r, size_t seed) noexcept
{
    return qHashMulti(seed, r.code, r.full);
}

size_t qHash(const VHSCover &c, size_t seed) noexcept
{
    // Each result seeds the next call, so the fields of both calls and the bars in their order all
    // count in the final hash.
    seed = qHashMulti(seed, c.id, c.title, c.spineTitle, c.bodyName, c.genre, c.shelf, c.year, c.dateLabel,
        c.runtime, c.speed, c.rating, c.tagline, c.synopsis);
    seed = qHashMulti(seed, c.hue, c.catalogNo, c.hasAgenda, c.hasTranscript);
    return qHashRange(c.barcode.cbegin(), c.barcode.cend(), seed);
}

size_t qHash(const Shelf &s, size_t seed) noexcept
{
    // Shelves with one name share a hash even if their covers differ; telling them apart is left
    // to the equality test.
    return qHash(s.name, seed);
}

QVariantList VHSCover::barcodeList() const
{
    // Builds a new list on each call, so a caller that needs it often should keep the result.
    QVariantList bars;
    bars.reserve(barcode.size());
    for (qint64 b : barcode)
        bars.append(b);
    return bars;
}

namespace coverjson {

QJsonObject toJson(const VHSCover &c)
{
    QJsonArray bars;
    for (qint64 b : c.barcode)
        bars.append(b);
    // Every key is written even when its value is empty: a cover without a date has an empty
    // dateLabel, not a missing one.
    return {
        {QStringLiteral("id"), c.id},
        {QStringLiteral("title"), c.title},
        {QStringLiteral("spineTitle"), c.spineTitle},
        {QStringLiteral("bodyName"), c.bodyName},
        {QStringLiteral("genre"), c.genre},
        {QStringLiteral("shelf"), c.shelf},
        {QStringLiteral("year"), c.year},
        {QStringLiteral("dateLabel"), c.dateLabel},
        {QStringLiteral("runtime"), c.runtime},
        {QStringLiteral("speed"), c.speed},
        {QStringLiteral("rating"),
            QJsonObject{{QStringLiteral("code"), c.rating.code}, {QStringLiteral("full"), c.rating.full}}},
        {QStringLiteral("tagline"), c.tagline},
        {QStringLiteral("synopsis"), c.synopsis},
        {QStringLiteral("hue"), c.hue},
        {QStringLiteral("catalogNo"), c.catalogNo},
        {QStringLiteral("barcode"), bars},
        {QStringLiteral("hasAgenda"), c.hasAgenda},
        {QStringLiteral("hasTranscript"), c.hasTranscript},
    };
}

QJsonObject shelfSummary(const Shelf &s)
{
    // Lists the covers by id alone, in shelf order. tapesByIDCount below is taken from tapesByID
    // itself, not from the length of this list.
    QJsonArray ids;
    for (const VHSCover &c : s.covers)
        ids.append(c.id);
    return QJsonObject{
        {QStringLiteral("name"), s.name},
        {QStringLiteral("coverIds"), ids},
        {QStringLiteral("bodiesCaption"), bodiesCaption(s.covers)},
        {QStringLiteral("yearSpan"), yearSpan(s.covers)},
        {QStringLiteral("tapesByIDCount"), qint64(s.tapesByID.size())},
    };
}

} // namespace coverjson
