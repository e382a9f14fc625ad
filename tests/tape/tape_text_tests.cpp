// Paragraph cutting and the tape page's texts, by table.
#include "common/textutil.h"
#include "screens/tape/paragraphs.h"
#include "screens/tape/tapetexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

QString line(QChar c, int n)
{
    return QString(n, c);
}

// The letters start again after z, but neighbouring lines always differ, so a cut in the wrong
// place shows.
QStringList lines(int count, int length)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(line(QChar(u'a' + i % 26), length));
    return out;
}

} // namespace

TEST(ParagraphsOf, JoinsLinesUntilTheTargetIsReached)
{
    // 100-character lines: four joined make 403 (< 420), the fifth closes at 504.
    const QStringList ls = lines(7, 100);
    // Five lines of 100 and four joining spaces make 504, past the target; the two left over make
    // 201 and end the text as their own paragraph.
    const QStringList p = paragraphsOf(ls.join(u'\n'), 420);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].size(), 504);
    EXPECT_EQ(p[0], ls.mid(0, 5).join(u' '));
    EXPECT_EQ(p[1], ls.mid(5).join(u' ')); // the shorter tail
}

TEST(ParagraphsOf, AWordIsNeverCut)
{
    // one 1000-character word has no boundary to cut at
    EXPECT_EQ(paragraphsOf(line(u'x', 1000), 420), QStringList{line(u'x', 1000)});
    // a short paragraph in progress absorbs it and closes
    const QStringList p = paragraphsOf(u"short\n"_qs + line(u'y', 500) + u"\nnext"_qs, 420);
    EXPECT_EQ(p, (QStringList{u"short "_qs + line(u'y', 500), u"next"_qs}));
    // exactly the target closes a paragraph; one under does not
    EXPECT_EQ(paragraphsOf(line(u'z', 420) + u"\nq"_qs, 420).size(), 2);
    // At 419 the paragraph is still open, so the last line joins it after a space, making 421,
    // instead of starting a second.
    EXPECT_EQ(paragraphsOf(line(u'z', 419) + u"\nq"_qs, 420).size(), 1);
}

// What speech-to-text systems often give: one line for the whole meeting.
TEST(ParagraphsOf, ALongLineIsCutAtSentenceEnds)
{
    // Each sentence has its only full stop at its end, and one to thirteen w's vary the length, so
    // the cuts can't fall at a regular spacing.
    QStringList sentences;
    for (int i = 0; sentences.join(u' ').size() < 20000; ++i)
        sentences.append(QStringLiteral("Speaker %1 said the item number %2 was %3 for now.")
                             .arg(i % 7)
                             .arg(i)
                             .arg(QString(i % 13 + 1, u'w')));
    const QString text = sentences.join(u' ');
    const QStringList p = paragraphsOf(text, 420);
    ASSERT_GT(p.size(), 30);
    EXPECT_EQ(p.join(u' '), text); // nothing lost, nothing added
    for (qsizetype i = 0; i < p.size(); ++i) {
        EXPECT_TRUE(p[i].endsWith(u'.')) << i;
        // The longest sentence made here has 61 characters: added with a space to a passage of 419
        // it gives 481, within the 500 allowed.
        EXPECT_LE(p[i].size(), 420 + 80) << i; // about one sentence past the target
        if (i + 1 < p.size()) {
            EXPECT_GE(p[i].size(), 420) << i;
        }
    }
}

TEST(ParagraphsOf, WithoutSentenceEndsALongLineIsCutBetweenWords)
{
    // glue is what a cut drops and a join must put back: a space, or nothing (a null QChar) in a
    // script without spaces. longest bounds a passage in code units.
    struct Case {
        const char *name;
        QString text;
        QChar glue;
        qsizetype longest;
    };
    QString words, run, cjk;
    for (int i = 0; words.size() < 5000; ++i)
        words += QStringLiteral("word%1, ").arg(i);
    // one sentence, but far longer than the target: its words are the cutting places
    for (int i = 0; run.size() < 5000; ++i)
        run += QStringLiteral("and then %1 ").arg(i);
    run += u'.';
    cjk = QString::fromUtf8("会议继续讨论预算").repeated(400); // no spaces
    // Finishing a word may take up to 20 characters past the target; without spaces, one is
    // enough. The word list is trimmed because a join would not bring back its trailing space.
    const Case cases[] = {
        {"no punctuation at all", textutil::trimmed(words), u' ', 440},
        {"one endless sentence", run, u' ', 440},
        {"a script without spaces", cjk, QChar(), 421},
    };
    for (const Case &c : cases) {
        const QStringList p = paragraphsOf(c.text, 420);
        ASSERT_GT(p.size(), 5) << c.name;
        EXPECT_EQ(c.glue.isNull() ? p.join(QString()) : p.join(c.glue), c.text) << c.name;
        for (qsizetype i = 0; i + 1 < p.size(); ++i) {
            EXPECT_GE(graphemeCount(p[i]), 420) << c.name << " " << i;
            EXPECT_LE(p[i].size(), c.longest) << c.name << " " << i;
            if (!c.glue.isNull()) { // whole words, each comma with its own
                EXPECT_TRUE(p[i].back().isLetterOrNumber() || p[i].back() == u',') << c.name << " " << i;
            }
        }
    }
}

TEST(ParagraphsOf, APassageInProgressTakesWhatItNeedsOfALongLine)
{
    const QString opening = line(u'a', 300);
    QStringList sentences;
    for (int i = 0; i < 40; ++i)
        sentences.append(QStringLiteral("Sentence %1 is here.").arg(i, 2, 10, QLatin1Char('0')));
    const QStringList p = paragraphsOf(opening + u"\n"_qs + sentences.join(u' '), 420);
    ASSERT_GE(p.size(), 2);
    // the 300 characters need 120 more: the first sentence end past them closes the passage
    EXPECT_TRUE(p[0].startsWith(opening + u" Sentence 00"_qs));
    EXPECT_GE(p[0].size(), 420);
    // Each sentence is 20 characters, its number padded to two digits to keep it so. With the
    // joining spaces, six of them take the passage from 300 to 426.
    EXPECT_LT(p[0].size(), 450);
    EXPECT_TRUE(p[1].startsWith(u"Sentence"_qs));
}

TEST(ParagraphsOf, EveryLineBreakSplitsAndBlankLinesVanish)
{
    struct Case {
        const char *name;
        QString text;
        QStringList want;
    };
    // Given by code point because inside a literal they would look like plain blanks or nothing.
    // The first three break lines; the others are spaces to be trimmed.
    const QString nel(QChar(0x85)), ls(QChar(0x2028)), ps(QChar(0x2029)), nbsp(QChar(0xA0)),
        emsp(QChar(0x2003)), ideo(QChar(0x3000));
    // None of these texts comes near 420, so the lines join into a single passage, and a text with
    // nothing visible gives an empty list.
    const Case cases[] = {
        {"LF", u"a\nb"_qs, {u"a b"_qs}},
        {"CR LF same as LF", u"a\r\nb\r\n\r\nc"_qs, {u"a b c"_qs}},
        {"lone CR", u"a\rb"_qs, {u"a b"_qs}},
        {"VT and FF", u"a\vb\fc"_qs, {u"a b c"_qs}},
        {"NEL LS PS", u"a"_qs + nel + u"b"_qs + ls + u"c"_qs + ps + u"d"_qs, {u"a b c d"_qs}},
        {"blank and whitespace-only lines", u"\n\n  \t \n"_qs + nbsp + emsp + u"\nend\n\n"_qs, {u"end"_qs}},
        {"trims tabs and space separators", u"\t a "_qs + ideo + u"\n"_qs + nbsp + u"b\t"_qs, {u"a b"_qs}},
        {"inner spacing kept", u"a  \t b"_qs, {u"a  \t b"_qs}},
        {"nothing at all", u""_qs, {}},
        {"only breaks", u"\r\n\n\r"_qs, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(paragraphsOf(c.text, 420), c.want) << c.name;
    // CR LF and LF give the same paragraphs on a realistic text too
    const QString lf = lines(30, 37).join(u'\n');
    // Eleven lines of 37 join to 417 and the twelfth makes 455, so the passages take 12, 12 and 6
    // lines. Carriage returns counted as characters would move those cuts.
    EXPECT_EQ(paragraphsOf(QString(lf).replace(u"\n"_qs, u"\r\n"_qs), 420), paragraphsOf(lf, 420));
}

TEST(ParagraphsOf, CountsUserPerceivedCharacters)
{
    // "é" as e + combining acute: two code units, one character.
    const QString e = u"e\u0301"_qs;
    EXPECT_EQ(graphemeCount(e.repeated(5)), 5);
    // 10 such characters per line, target 21: two lines joined are 21 characters (20 + space).
    const QString l = e.repeated(10);
    EXPECT_EQ(paragraphsOf(l + u"\n"_qs + l + u"\n"_qs + l, 21).size(), 2);
    // At 22 the two lines are one short, so the third joins them. This case tells the units apart:
    // counted in code units, two lines would be 41 and close the passage.
    EXPECT_EQ(paragraphsOf(l + u"\n"_qs + l + u"\n"_qs + l, 22).size(), 1);
    // emoji with skin tone (surrogates + modifier) count once each
    const QString thumbs = u"\U0001F44D\U0001F3FD"_qs;
    // Each is four code units, two surrogate pairs, so twelve units count as three.
    EXPECT_EQ(graphemeCount(thumbs.repeated(3)), 3);
    // a line opening with a combining mark fuses with the joining space: "a" + " \u0301" = 2
    EXPECT_EQ(paragraphsOf(u"a\n\u0301\nb\nc"_qs, 3), (QStringList{u"a \u0301 b"_qs, u"c"_qs}));
}

TEST(PositionText, MinutesBelowAnHourHoursFromAnHour)
{
    struct Case {
        double seconds;
        const char *want;
    };
    // Fractions of a second are dropped, not rounded: 59.999 stays at 0:59 and 3599.99 does not
    // reach the hour. Hours may grow past two digits, and values that are not finite read as zero.
    const Case cases[] = {
        {0, "0:00"},
        {59.999, "0:59"},
        {125, "2:05"},
        {125.9, "2:05"},
        {3599.99, "59:59"},
        {3600, "1:00:00"},
        {3725, "1:02:05"},
        {36000 + 59, "10:00:59"},
        {360000, "100:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
        {std::numeric_limits<double>::infinity(), "0:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(positionText(c.seconds), QString::fromUtf8(c.want)) << c.seconds;
}

TEST(RemainingText, MinusTheTimeLeftButNeverMinusZero)
{
    struct Case {
        double position, duration;
        const char *want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The time left is cut to whole seconds before the sign is chosen: 100 of 3825 leaves 3725, or
    // 1:02:05; 124.2 of 125 leaves 0.8, which becomes zero and gets no minus.
    const Case cases[] = {
        {0, 125, "-2:05"},
        {100, 3825, "-1:02:05"},
        {124.2, 125, "0:00"}, // under a second left
        {125, 125, "0:00"},
        {130, 125, "0:00"},
        {0, 0, "0:00"},
        {nan, 60, "0:00"},
        {0, nan, "0:00"},
        {59, 60.5, "-0:01"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(remainingText(c.position, c.duration), QString::fromUtf8(c.want))
            << c.position << " of " << c.duration;
}

TEST(RunningTimeText, TheRealOneOnceKnownElseTheBoxMinutes)
{
    struct Case {
        qint64 minutes;
        double real;
        const char *want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A real length counts only when finite and above zero; otherwise the box minutes stand,
    // negative ones raised to 0. Seconds are rounded here, unlike in positionText: 419.6 becomes
    // 420, so 7:00, and 179.4 becomes 179, so 2:59.
    const Case cases[] = {
        {96, 0, "96 MIN"},
        {96, nan, "96 MIN"},
        {96, -3, "96 MIN"},
        {0, 0, "0 MIN"},
        {-4, 0, "0 MIN"},
        {96, 419.6, "RUNS 7:00"},
        {96, 179.4, "RUNS 2:59"},
        {96, 3725, "RUNS 1:02:05"},
        {96, std::numeric_limits<double>::infinity(), "96 MIN"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runningTimeText(c.minutes, c.real), QString::fromUtf8(c.want))
            << c.minutes << " " << c.real;
}

TEST(TapeSizeText, MegabytesThenGigabytesFromTheUnroundedValue)
{
    struct Case {
        qint64 bytes;
        const char *want;
    };
    // Units are powers of 1024, and the bytes decide the unit, not the rounded text. Sizes of zero
    // or less give a dash. The largest qint64 is one short of 2^63, which prints as 2^33 GB.
    const Case cases[] = {
        {0, "\u2014"},
        {-5, "\u2014"},
        {1, "0 MB \u00B7 self-hosted"},
        {1048576, "1 MB \u00B7 self-hosted"},
        {1073217536, "1024 MB \u00B7 self-hosted"}, // 1023.5 MB stays in megabytes
        {1073741824, "1.0 GB \u00B7 self-hosted"},
        {1610612736, "1.5 GB \u00B7 self-hosted"},
        {std::numeric_limits<qint64>::max(), "8589934592.0 GB \u00B7 self-hosted"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tapeSizeText(c.bytes), QString::fromUtf8(c.want)) << c.bytes;
}

TEST(DocumentsText, ThreeTitlesThenACount)
{
    auto docs = [](QStringList titles) {
        QList<TapeDocument> out;
        for (const QString &t : titles)
            out.append(TapeDocument{0, {}, t, {}, {}});
        return out;
    };
    struct Case {
        QStringList titles;
        const char *want;
    };
    // The count is the titles beyond the third: five give +2. An empty title keeps its place, so
    // the separator comes first.
    const Case cases[] = {
        {{u"A"_qs}, "A"},
        {{u"A"_qs, u"B"_qs, u"C"_qs}, "A \u00B7 B \u00B7 C"},
        {{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs}, "A \u00B7 B \u00B7 C +1 more"},
        {{u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs, u"E"_qs}, "A \u00B7 B \u00B7 C +2 more"},
        {{u""_qs, u"B"_qs}, " \u00B7 B"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(documentsText(docs(c.titles)), QString::fromUtf8(c.want)) << c.want;
}

TEST(GroupedCount, LocaleGroupingWithEnglishForTheBareLocale)
{
    EXPECT_EQ(groupedCount(12345, QLocale(QLocale::English, QLocale::UnitedStates)), u"12,345"_qs);
    // QLocale::c() by itself writes no group separators, so the comma here shows that the English
    // rules stand in for it.
    EXPECT_EQ(groupedCount(12345, QLocale::c()), u"12,345"_qs);
    EXPECT_EQ(groupedCount(1234567, QLocale(QLocale::German, QLocale::Germany)), u"1.234.567"_qs);
    EXPECT_EQ(groupedCount(999, QLocale::c()), u"999"_qs);
}
