// Finding the searched words in a transcript, by table: what the hub's search would match.
#include "screens/tape/transcriptmatch.h"

#include <gtest/gtest.h>

namespace {

// The matched words of text, as they stand in it.
QStringList found(const QString &query, const QString &text)
{
    QStringList out;
    for (const TextMatch &m : matchesIn(text, searchWords(query)))
        out.append(text.mid(m.start, m.length));
    return out;
}

struct Case {
    const char *what;
    QString query;
    QString text;
    QStringList expected;
};

} // namespace

TEST(TranscriptMatch, FindsWholeWordsAsTheHubDoes)
{
    const Case cases[] = {
        {"case", "GAZEBO", "The Gazebo line and the gazebo.", {"Gazebo", "gazebo"}},
        {"whole words only", "gazebo", "gazebos regazebo gazebo2 gazebo", {"gazebo"}},
        {"punctuation around", "gazebo", "(gazebo), \"gazebo\"; gazebo-fund gazebo's gazebo_x",
            {"gazebo", "gazebo", "gazebo", "gazebo", "gazebo"}},
        {"punctuation in the query", "  gazebo!? ", "a gazebo.", {"gazebo"}},
        {"an apostrophe splits as on the hub", "council's", "the council's s", {"council", "s", "s"}},
        {"accent in the text", "cafe", "Café, CAFÉ and cafe\u0301 and cafe",
            {"Café", "CAFÉ", "cafe\u0301", "cafe"}},
        {"accent in the query", "CAFÉ", "the cafe opens", {"cafe"}},
        {"stacked accents", "uber", "\u01D6ber", {"\u01D6ber"}},
        {"letters that are not accented ones", "oresund", "Øresund", {}},
        {"ø itself", "ØRESUND", "øresund", {"øresund"}},
        {"sharp s is not ss", "strasse", "Straße", {}},
        {"Greek keeps its accents", "αθηνα", "Άθηνα", {}},
        {"Greek case", "ΆΘΗΝΑ", "άθηνα", {"άθηνα"}},
        {"final sigma", "ΛΟΓΟΣ", "λογος", {"λογος"}},
        {"several words, in reading order", "hearing budget", "The budget hearing, budget.",
            {"budget", "hearing", "budget"}},
        {"a repeated word counts once", "budget budget", "budget", {"budget"}},
        {"digits", "2024", "In 2024, not 20245 or x2024.", {"2024"}},
        {"no match", "parking", "The gazebo will be repainted.", {}},
        {"no words in the query", " -- !? ", "-- !?", {}},
        {"accents alone are no word", "\u0301", "e\u0301 \u0301", {}},
        {"an old symbol parts words", "gazebo", "gazebo\u263Agazebo \U0001F600gazebo",
            {"gazebo", "gazebo", "gazebo"}},
        {"a newer emoji is part of the word, as in the hub's index", "gazebo",
            "gazebo\U0001F642 \U0001F926gazebo", {}},
        {"but parts the words of a search", "gazebo\U0001F642", "the gazebo", {"gazebo"}},
        {"private use ends no word", "gazebo", "gazebo\uE000", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(found(c.query, c.text), c.expected) << c.what;
}

TEST(TranscriptMatch, OffsetsCountUtf16Units)
{
    // an astral letter before the word takes two units
    const QString text = QStringLiteral("\U0001D400b gazebo");
    const QList<TextMatch> m = matchesIn(text, searchWords(u"Gazebo"), 3);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], (TextMatch{3, 4, 6}));
    EXPECT_EQ(searchWords(u"\U0001D400B"), QStringList{QStringLiteral("\U0001D400b")});
}

TEST(TranscriptMatch, PassagesInReadingOrder)
{
    const QStringList passages{"Nothing here.", "The gazebo and the budget.", "", "Budget."};
    const QList<TextMatch> m = matchesIn(passages, searchWords(u"budget gazebo"));
    const QList<TextMatch> expected{{1, 4, 6}, {1, 19, 6}, {3, 0, 6}};
    EXPECT_EQ(m, expected);
    EXPECT_TRUE(matchesIn(passages, QStringList()).isEmpty());
}

TEST(TranscriptMatch, NextAndPreviousFromWhereTheReaderIs)
{
    // matches 0, 1 in passage 2; 2 in passage 5; 3 in passage 9
    const QList<TextMatch> m{{2, 0, 1}, {2, 5, 1}, {5, 0, 1}, {9, 0, 1}};
    struct Step {
        int passage, current, next, previous;
    } steps[] = {
        {2, 0, 1, -1}, // at the first match: no previous one
        {2, 1, 2, 0}, // within a passage first
        {9, 3, -1, 2}, // at the last: no next one
        {0, -1, 0, -1}, // none yet, from the top
        {5, -1, 2, 1}, // the reader's passage holds one: next is it, previous is before it
        {4, 0, 2, 1}, // moved away from the current match: the reader's place counts
        {7, 3, 3, 2}, {12, 2, -1, 3}, // below the last
    };
    for (const Step &s : steps) {
        EXPECT_EQ(nextMatch(m, s.passage, s.current), s.next) << s.passage << " " << s.current;
        EXPECT_EQ(previousMatch(m, s.passage, s.current), s.previous) << s.passage << " " << s.current;
    }
    EXPECT_EQ(nextMatch({}, 0, -1), -1);
    EXPECT_EQ(previousMatch({}, 0, -1), -1);
}
