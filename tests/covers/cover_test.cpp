/*
 * Builds tapes by hand, runs them through makeCover and checks the box that comes back, from the
 * printed words down to the bars. Two full worked examples come first, then tables of cases for
 * one derivation at a time. A box draws on two hashes: one of the id and trimmed title, which
 * decides values such as the catalogue number, and one of the meeting body, which decides the hue.
 * The expected strings are the English ones, so no translator may be installed while these tests
 * run.
 */
#include "covers/cover.h"
#include "support/printto.h"

#include <gtest/gtest.h>

namespace {

// Fields not passed in keep the defaults of Tape; the Harbor Commission example relies on this
// when it expects no agenda.
Tape tape(qint64 id, const QString &title, std::optional<QString> date = std::nullopt,
    std::optional<TapeBody> body = std::nullopt)
{
    Tape t;
    t.id = id;
    t.title = title;
    t.meetingDate = std::move(date);
    t.body = std::move(body);
    return t;
}

// A bare braced list can't be an operand of EXPECT_EQ, so this turns one into the list type it is
// compared with.
QList<qint64> bars(std::initializer_list<qint64> l)
{
    return QList<qint64>(l);
}

} // namespace

TEST(Cover, HarborCommissionExample)
{
    const VHSCover c = makeCover(
        tape(7, QStringLiteral("  Harbor Commission \u2013 Special Meeting "), QStringLiteral("2021-03-09")));
    // The seed joins the id, a bar and the title after trimming; hashing the padded title would
    // change the values drawn from it.
    EXPECT_EQ(stableHash(QStringLiteral("7|Harbor Commission \u2013 Special Meeting")), 0x0184BBCEu);
    EXPECT_EQ(c.id, 7);
    EXPECT_EQ(c.title, QStringLiteral("Harbor Commission \u2013 Special Meeting"));
    // With no body on the tape, its name is the title's text before the spaced dash. The spine
    // then shows what follows the dash.
    EXPECT_EQ(c.bodyName, QStringLiteral("Harbor Commission"));
    EXPECT_EQ(c.genre, QStringLiteral("COMMISSION NOIR"));
    EXPECT_EQ(c.shelf, QStringLiteral("After Dark: Commission Noir"));
    EXPECT_EQ(c.year, QStringLiteral("2021"));
    EXPECT_EQ(c.dateLabel, QStringLiteral("March 9, 2021"));
    EXPECT_EQ(c.speed, QStringLiteral("LP"));
    EXPECT_EQ(c.runtime, 108);
    EXPECT_EQ(c.rating,
        (TapeRating{QStringLiteral("N.R."), QStringLiteral("NO RECESS \u2014 mature deliberation")}));
    EXPECT_EQ(c.tagline, QStringLiteral("Captain Vessick lifts the fog \u2014 you take the notes."));
    EXPECT_EQ(c.hue, 291);
    EXPECT_EQ(c.spineTitle, QStringLiteral("Special Meeting"));
    // The seed 0x0184BBCE is 25476046; modulo 8999 that leaves 8876, and adding 1000 gives 9876.
    EXPECT_EQ(c.catalogNo, QStringLiteral("RH 9876 \u00B7 LP"));
    EXPECT_EQ(c.barcode,
        bars({2, 3, 2, 1, 4, 4, 4, 1, 4, 4, 2, 4, 3, 1, 4, 3, 1, 3, 1, 3, 2, 4, 4, 1, 1, 2, 2, 3}));
    // No agenda flag was set, hence the "no agenda packet located" sentence; the planning board
    // example covers the other wording.
    EXPECT_EQ(c.synopsis,
        QStringLiteral(
            "When Harbor Commission convenes on March 9, 2021, First Mate Yolenne dives for the "
            "sunken agenda while Captain Vessick raises his lantern over the murk of civic jargon. "
            "Tibbet tallies every vote from the wheelhouse of the steamboat \"Public Record.\" "
            "Recorded live off the public record \u2014 no agenda packet located. Captain Vessick "
            "and his crew sail the municipal waterways, lifting the fog off the public record so "
            "anyone can follow along."));
    EXPECT_FALSE(c.hasAgenda);
}

// The seed here is above 0x7FFFFFFF, so code that treated it as a signed number would draw other
// values.
TEST(Cover, PlanningBoardExampleWithTopBitSeed)
{
    Tape t = tape(4182, QStringLiteral("Planning Board Work Session"), std::nullopt,
        TapeBody{QStringLiteral("ridgefield-planning-board"), QStringLiteral("Ridgefield Planning Board"),
            QStringLiteral("board")});
    t.hasAgenda = true;
    t.hasTranscript = true;
    const VHSCover c = makeCover(t);
    EXPECT_EQ(stableHash(QStringLiteral("4182|Planning Board Work Session")), 0xFB5FE4EAu);
    EXPECT_EQ(c.speed, QStringLiteral("EP"));
    EXPECT_EQ(c.runtime, 152);
    EXPECT_EQ(c.rating.code, QStringLiteral("N.R."));
    EXPECT_EQ(c.tagline, QStringLiteral("One agenda. One lantern. No do-overs."));
    EXPECT_EQ(c.hue, 262);
    // 0xFB5FE4EA is 4217365738 unsigned; modulo 8999 that leaves 2386, and adding 1000 gives 3386.
    // Read as signed it would be -77601558, with a negative remainder.
    EXPECT_EQ(c.catalogNo, QStringLiteral("RH 3386 \u00B7 EP"));
    // "Work session" wins although the title also holds "planning" and "board", which have shelves
    // of their own.
    EXPECT_EQ(c.genre, QStringLiteral("CIVIC SLOW-BURN"));
    EXPECT_EQ(c.shelf, QStringLiteral("Slow Burn & Study Sessions"));
    // The title doesn't begin with the full name "Ridgefield Planning Board", so nothing is cut
    // from the spine.
    EXPECT_EQ(c.spineTitle, QStringLiteral("Planning Board Work Session"));
    EXPECT_EQ(c.bodyName, QStringLiteral("Ridgefield Planning Board"));
    EXPECT_EQ(c.year, QStringLiteral("19XX"));
    // Without a usable date the "on ..." part drops out and the comma follows the verb directly.
    EXPECT_TRUE(c.synopsis.startsWith(QStringLiteral("When Ridgefield Planning Board convenes, First Mate")));
    EXPECT_TRUE(c.synopsis.contains(
        QStringLiteral("\" SPECIAL FEATURE: the original agenda packet is enclosed on this tape. Captain")));
    EXPECT_TRUE(c.hasAgenda);
    EXPECT_TRUE(c.hasTranscript);
}

TEST(Cover, StableHashIsOverUtf16Units)
{
    // An empty string goes through no rounds, so the start value comes back unchanged.
    EXPECT_EQ(stableHash(QString()), 0x811C9DC5u);
    EXPECT_EQ(stableHash(QStringLiteral("abc")), 0x1A47E90Bu);
    // "é" is one unit 0xE9: byte-wise FNV over UTF-8 (C3 A9) would differ.
    quint32 h = 0x811C9DC5u;
    // XOR comes before the multiplication, and the unsigned product wraps modulo 2^32. Swapping
    // the two steps would give a different hash.
    h = (h ^ 0xE9u) * 16777619u;
    EXPECT_EQ(stableHash(QStringLiteral("\u00E9")), h);
    // A character outside the BMP is two units, each XORed whole.
    h = 0x811C9DC5u;
    h = (h ^ 0xD83Cu) * 16777619u;
    h = (h ^ 0xDFACu) * 16777619u;
    EXPECT_EQ(stableHash(QString::fromUtf8("\xF0\x9F\x8E\xAC")), h);
}

// In C++ -1 % 4 is -1, so a plain remainder would index before the list. The pick has to bring it
// back into 0..3: -1 gives index 3, and -5 gives index 3 again.
TEST(Cover, WrappedPickTakesNegativeIndexes)
{
    const QList<int> t{10, 11, 12, 13};
    EXPECT_EQ(wrappedPick(t, 0), 10);
    EXPECT_EQ(wrappedPick(t, 5), 11);
    EXPECT_EQ(wrappedPick(t, -1), 13);
    EXPECT_EQ(wrappedPick(t, -4), 10);
    EXPECT_EQ(wrappedPick(t, -5), 13);
    // The smallest qint32 shifted right by 3 is -268435456, a multiple of 4, so it lands on index
    // 0.
    EXPECT_EQ(wrappedPick(t, std::numeric_limits<qint32>::min() >> 3), 10);
}

TEST(Cover, TitlesAndBodyNames)
{
    struct Case {
        const char *title;
        std::optional<TapeBody> body;
        const char *date; // nullptr: none
        const char *wantTitle, *wantBody, *wantSpine;
    };
    // A body that is present but has an empty name: the name must still come from the title.
    const TapeBody noName{QStringLiteral("harbor"), QString(), QStringLiteral("commission")};
    // The spine is the title less a leading body name and the separators after it. When nothing is
    // left it shows the date, and without a date the whole title: "City Council" becomes "November
    // 2, 2020" or stays "City Council". In "- Budget Hearing" the body name isn't at the start, so
    // the spine keeps the full title.
    const Case cases[] = {
        {" \t\u3000 ", std::nullopt, "2021-03-09", "Untitled Recording", "Untitled Recording",
            "March 9, 2021"},
        {" \t ", std::nullopt, nullptr, "Untitled Recording", "Untitled Recording", "Untitled Recording"},
        {"City Council", std::nullopt, "2020-11-02", "City Council", "City Council", "November 2, 2020"},
        {"City Council", std::nullopt, nullptr, "City Council", "City Council", "City Council"},
        {"- Budget Hearing", std::nullopt, nullptr, "- Budget Hearing", "Budget Hearing", "- Budget Hearing"},
        {"---", std::nullopt, "2019-01-05", "---", "---", "January 5, 2019"},
        {"\u2014 \u2014Parks", std::nullopt, nullptr, "\u2014 \u2014Parks", "\u2014 \u2014Parks",
            "\u2014 \u2014Parks"},
        {"Harbor Board\u2014Regular", noName, nullptr, "Harbor Board\u2014Regular", "Harbor Board",
            "Regular"},
        {"harbor board : \u00B7 - Minutes", std::nullopt, nullptr, "harbor board : \u00B7 - Minutes",
            "harbor board : \u00B7", "Minutes"},
        {"Harbor Board \u2014: \u00B7Minutes", std::nullopt, nullptr, "Harbor Board \u2014: \u00B7Minutes",
            "Harbor Board", "Minutes"},
        // line breaks are not blanks
        {"\nCouncil\n", std::nullopt, nullptr, "\nCouncil\n", "\nCouncil\n", "\nCouncil\n"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.title);
        const VHSCover c = makeCover(tape(1, QString::fromUtf8(k.title),
            k.date ? std::optional(QString::fromUtf8(k.date)) : std::nullopt, k.body));
        EXPECT_EQ(c.title, QString::fromUtf8(k.wantTitle));
        EXPECT_EQ(c.bodyName, QString::fromUtf8(k.wantBody));
        EXPECT_EQ(c.spineTitle, QString::fromUtf8(k.wantSpine));
    }
}

// The hue key is the slug, else the body's name, else the name read from the title. Tapes of one
// body therefore share a hue whatever their ids and titles.
TEST(Cover, HueKeyFollowsSlugThenBodyName)
{
    const auto hueOf = [](const QString &key) { return coverHues()[stableHash(key) % 10]; };
    const TapeBody withSlug{QStringLiteral("x-slug"), QStringLiteral("X Board"), QString()};
    const TapeBody noSlug{QString(), QStringLiteral("X Board"), QString()};
    EXPECT_EQ(makeCover(tape(1, QStringLiteral("Anything"), std::nullopt, withSlug)).hue, hueOf("x-slug"));
    EXPECT_EQ(makeCover(tape(2, QStringLiteral("Other"), std::nullopt, noSlug)).hue, hueOf("X Board"));
    EXPECT_EQ(makeCover(tape(3, QStringLiteral("Parks - June"))).hue, hueOf("Parks"));
}

TEST(Cover, DatesOfEveryShape)
{
    struct Case {
        std::optional<QString> date;
        const char *year, *label;
    };
    // The year is the first four characters, unchecked, so "abcd" passes through; anything shorter
    // gives "19XX". The label needs a real calendar date written with hyphens in the first ten
    // characters, and a time after it is ignored.
    const Case cases[] = {
        {std::nullopt, "19XX", ""},
        {QString(), "19XX", ""},
        {QStringLiteral("abc"), "19XX", ""},
        {QStringLiteral("abcd"), "abcd", ""},
        {QStringLiteral("2021"), "2021", ""},
        {QStringLiteral("2021-03-0"), "2021", ""},
        {QStringLiteral("2021-03-09T18:00:00Z"), "2021", "March 9, 2021"},
        {QStringLiteral("2021/03/09"), "2021", ""},
        {QStringLiteral("2021-02-30"), "2021", ""},
        {QStringLiteral("2021-13-01"), "2021", ""},
        {QStringLiteral("2020-02-29"), "2020", "February 29, 2020"},
        {QStringLiteral("0999-12-31"), "0999", "December 31, 0999"},
        // characters, not code units: four accented digits stay whole
        {QString::fromUtf8("2\u03010\u03012\u03011\u0301-03-09"), "2\u03010\u03012\u03011\u0301", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.date.value_or(QStringLiteral("<none>")).toStdString());
        const VHSCover c = makeCover(tape(5, QStringLiteral("Zoning Hearing"), k.date));
        EXPECT_EQ(c.year, QString::fromUtf8(k.year));
        EXPECT_EQ(c.dateLabel, QString::fromUtf8(k.label));
        // The synopsis must name a date exactly when there is a label, so a date that yields only
        // a year, such as "2021-02-30", stays out of the sentence.
        EXPECT_EQ(c.synopsis.contains(QStringLiteral(" convenes on ")), *k.label != 0);
    }
}

TEST(Cover, KeywordsInOrderCaseAndInsideWords)
{
    struct Case {
        const char *title;
        const char *kind;
        const char *shelf;
    };
    // The order of the keywords decides when several match: "Council Work Session on Zoning" goes
    // to the work session shelf, not zoning or council. They also match inside words, as "board"
    // does in "Dashboard", and the body's kind counts too, which puts "Parks" of a committee under
    // "Procedurals".
    const Case cases[] = {
        {"ZONING Appeals", "", "City-Building Epics"},
        {"Dashboard Review", "", "Boardroom Thrillers"},
        {"Planning Board", "", "City-Building Epics"},
        {"Council Work Session on Zoning", "", "Slow Burn & Study Sessions"},
        {"Finance Committee", "", "Money on the Table"},
        {"Parks", "committee", "Procedurals"},
        {"Town Council", "", "Chamber Drama \u2014 New Releases"},
        {"Open House", "", "Staff Picks"},
        // full lower-casing: U+0130 becomes "i" plus a combining dot, which no keyword holds
        {"PLANN\u0130NG", "", "Staff Picks"},
        {"BUDGET", "", "Money on the Table"},
        // keywords match whole characters: a "d" carrying an accent is another character
        {"Board\u0301 Meeting", "", "Staff Picks"},
        {"\u00C9cole Board\u0301 board", "", "Boardroom Thrillers"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.title);
        // Slug and name stay empty so that only the kind can affect the shelf; rows without a kind
        // pass no body.
        TapeBody body{QString(), QString(), QString::fromUtf8(k.kind)};
        const VHSCover c = makeCover(
            tape(9, QString::fromUtf8(k.title), std::nullopt, *k.kind ? std::optional(body) : std::nullopt));
        EXPECT_EQ(c.shelf, QString::fromUtf8(k.shelf));
    }
    EXPECT_EQ(
        makeCover(tape(1, QStringLiteral("Open House"))).genre, QStringLiteral("PUBLIC RECORD FEATURE"));
}

// Id and title both change with the loop, giving 3300 different hash inputs. ASSERT stops at the
// first bad one instead of reporting thousands.
TEST(Cover, SpeedAgreesWithRuntimeAndValuesStayInRange)
{
    for (qint64 id = -300; id < 3000; ++id) {
        const VHSCover c = makeCover(tape(id, QStringLiteral("Meeting %1").arg(id * 7919)));
        ASSERT_GE(c.runtime, 42);
        ASSERT_LE(c.runtime, 214);
        // SP ends at 95 minutes and LP at 150, in line with the worked examples: 108 is LP and 152
        // is EP.
        const char *want = c.runtime <= 95 ? "SP" : c.runtime <= 150 ? "LP" : "EP";
        ASSERT_EQ(c.speed, QLatin1String(want)) << c.runtime;
        ASSERT_EQ(c.barcode.size(), 28);
        for (qint64 b : c.barcode)
            ASSERT_TRUE(b >= 1 && b <= 4);
        // Skips "RH " and reads four digits. The remainder modulo 8999 is 0 to 8998, so adding
        // 1000 keeps the number within 1000 to 9998.
        const int no = c.catalogNo.mid(3, 4).toInt();
        ASSERT_TRUE(no >= 1000 && no <= 9998) << qPrintable(c.catalogNo);
        ASSERT_TRUE(tapeRatings().contains(c.rating));
        ASSERT_TRUE(tapeTaglines().contains(c.tagline));
    }
}

TEST(Cover, OnlyIdTitleAndDerivationInputsMatter)
{
    Tape a = tape(42, QStringLiteral("Harbor Commission - Budget"), QStringLiteral("2022-06-01"));
    Tape b = a;
    // None of these four fields may reach the box; if one did, the covers of a and b would compare
    // unequal.
    b.sizeBytes = 123456789;
    b.streamURLPath = QStringLiteral("/streams/x.m3u8");
    b.location = QStringLiteral("City Hall");
    b.documents = {TapeDocument{1, QStringLiteral("agenda"), QStringLiteral("A"), QString(), QString()}};
    EXPECT_EQ(makeCover(a), makeCover(b));
    EXPECT_EQ(qHash(makeCover(a)), qHash(makeCover(b)));

    Tape retitled = a;
    retitled.title = QStringLiteral("Harbor Commission - Budget Workshop");
    const VHSCover c1 = makeCover(a), c2 = makeCover(retitled);
    // The title is part of the seed, so a new one redraws the box. Numbers are reduced modulo 8999
    // and can coincide for other titles; the check holds for this pair.
    EXPECT_NE(c1.catalogNo, c2.catalogNo);
    EXPECT_NE(c1.barcode, c2.barcode);
    EXPECT_EQ(c1.hue, c2.hue); // same body name, same hue key

    // A negative id keeps its minus sign in the hashed text. The speed is taken from the cover
    // itself, so only the number and the layout are tested here.
    Tape negative = tape(-7, QStringLiteral("X"));
    EXPECT_EQ(makeCover(negative).catalogNo,
        QStringLiteral("RH %1 \u00B7 ").arg(stableHash(QStringLiteral("-7|X")) % 8999 + 1000)
            + makeCover(negative).speed);
}

TEST(Cover, SpineTitleCountsCharacters)
{
    // A body name in decomposed form still matches the precomposed title, and the drop is in characters.
    const TapeBody body{QString(), QString::fromUtf8("Cafe\u0301 Board"), QString()};
    // The match ignores case as well as form. The stored name has 11 UTF-16 units but 10
    // characters, while the same name in the title has 10 units, so the length of one can't be
    // used to cut the other.
    EXPECT_EQ(
        makeCover(tape(1, QString::fromUtf8("CAF\u00C9 BOARD: Minutes"), std::nullopt, body)).spineTitle,
        QStringLiteral("Minutes"));
    // "Cafe" is not a character prefix of "Café…" (the e carries an accent).
    const TapeBody plain{QString(), QStringLiteral("Cafe"), QString()};
    // Compared unit by unit, "Cafe" would match and leave the spine starting with a stray accent.
    EXPECT_EQ(makeCover(tape(2, QString::fromUtf8("Cafe\u0301 Night"), std::nullopt, plain)).spineTitle,
        QString::fromUtf8("Cafe\u0301 Night"));
    // A dash carrying a combining mark is not a dash.
    EXPECT_EQ(makeCover(tape(3, QString::fromUtf8("Parks -\u0301 June"))).bodyName,
        QString::fromUtf8("Parks -\u0301 June"));
}
