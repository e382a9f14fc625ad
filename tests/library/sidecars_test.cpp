// The library hub's readers of sidecar files and of names: tables of what operators' files hold.
#include "sidecars.h"

#include <gtest/gtest.h>

namespace {

// One row of the cue table. Only the number of cues and the last cue are compared, so a row with
// several cues must put the telling one last.
struct CueCase {
    // Becomes the test's suffix through the generator at the end of the table, so it must be
    // unique and hold only letters, digits and underscores.
    const char *name;
    QByteArray bytes;
    bool webvtt;
    // Zero is a success, a readable file without cues, and differs from a refusal; in both cases
    // the two fields below are not looked at.
    int cues; // -1: not readable
    // In seconds: 01:02:03.250 is 3600 + 120 + 3.25 = 3723.25.
    double lastStart;
    const char *lastText;
};

class Cues : public testing::TestWithParam<CueCase> { };

TEST_P(Cues, ReadsOrRefuses)
{
    const CueCase &c = GetParam();
    QString why;
    const auto cues = readCues(c.bytes, c.webvtt, &why);
    if (c.cues < 0) {
        EXPECT_FALSE(cues);
        EXPECT_FALSE(why.isEmpty());
        return;
    }
    ASSERT_TRUE(cues) << why.toStdString();
    ASSERT_EQ(cues->size(), c.cues);
    // An empty list has no last(), so a header-only file ends here.
    if (c.cues == 0)
        return;
    EXPECT_DOUBLE_EQ(cues->last().start, c.lastStart);
    EXPECT_EQ(cues->last().text, QString::fromUtf8(c.lastText));
}

// The first row must lose its byte order mark, NOTE and STYLE blocks, cue id, settings and tags,
// and join its text lines with a space. In the CRLF row the first cue has no text and is dropped,
// which leaves one at 3 s. The latin1 row is refused because its E9 byte is not valid UTF-8 there;
// the literal is split after it, since the hex escape would otherwise take the following a as
// another digit.
INSTANTIATE_TEST_SUITE_P(Sidecars, Cues,
    testing::Values(
        CueCase{"vtt_hours_ids_settings_bom",
            "\xef\xbb\xbfWEBVTT - minutes\nKind: captions\n\nNOTE a note\n\nSTYLE\n::cue { color: red }\n\n"
            "intro\n00:00.000 --> 00:02.000 align:start\n<v Clerk>Roll call.</v>\n\n"
            "01:02:03.250 --> 01:02:05.000\nTwo &amp; <b>lines</b>\nof text\n",
            true, 2, 3723.25, "Two & lines of text"},
        CueCase{"vtt_crlf_empty_cue_dropped",
            "WEBVTT\r\n\r\n00:01.000 --> 00:02.000\r\n\r\n00:03.000 --> 00:04.000\r\nYes\r\n", true, 1, 3,
            "Yes"},
        CueCase{"vtt_no_header", "00:01.000 --> 00:02.000\nHello\n", true, -1, 0, ""},
        CueCase{"vtt_bad_timing", "WEBVTT\n\n00:01 --> 00:02\nHello\n", true, -1, 0, ""},
        CueCase{"vtt_header_only", "WEBVTT\n", true, 0, 0, ""},
        CueCase{"srt_numbered_crlf_italics",
            "1\r\n00:00:01,000 --> 00:00:02,500\r\n<i>Seconded.</i>\r\n\r\n"
            "2\r\n00:10:00,040 --> 00:10:01,000\r\nAll in favour?\r\n",
            false, 2, 600.04, "All in favour?"},
        CueCase{"srt_garbage", "This is not a subtitle file.\nAt all.\n", false, -1, 0, ""},
        CueCase{"latin1",
            "WEBVTT\n\n00:01.000 --> 00:02.000\nS\xe9"
            "ance\n",
            true, -1, 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Sidecars, TranscriptKeepsARepeatedLineOnceAndCaptionsAreEscaped)
{
    const QList<Cue> cues = {{0, 2, QStringLiteral("The motion carries.")},
        {2, 4, QStringLiteral("The motion carries.")}, {4, 6, QStringLiteral("Next: <item> 4 & 5")}};
    EXPECT_EQ(cuesText(cues), QStringLiteral("The motion carries.\nNext: <item> 4 & 5"));
    // The offset is added to both ends of a cue: 4 to 6 s becomes 5.4 to 7.4 s.
    const QByteArray vtt = cuesVtt(cues, 1.4);
    EXPECT_TRUE(vtt.startsWith("WEBVTT\n"));
    EXPECT_TRUE(vtt.contains("00:00:05.400 --> 00:00:07.400\nNext: &lt;item&gt; 4 &amp; 5\n"))
        << vtt.toStdString();
}

struct NameCase {
    const char *stem;
    const char *title;
    const char *date; // "" for none found in the name
};

class Names : public testing::TestWithParam<NameCase> { };

TEST_P(Names, TitleAndDate)
{
    const NameCase &c = GetParam();
    // The date that derivedFacts falls back on when the stem holds none.
    const QDate modified(2020, 1, 2);
    const MeetingFacts f
        = derivedFacts(QString::fromUtf8(c.stem), QStringLiteral("Port Alder, OR"), {}, modified);
    EXPECT_EQ(f.title, QString::fromUtf8(c.title));
    EXPECT_EQ(f.meetingDate.value_or(QString()),
        *c.date ? QString::fromLatin1(c.date) : QStringLiteral("2020-01-02"));
    EXPECT_EQ(f.stateCode, QStringLiteral("OR"));
}

// A date counts at either end of the stem, with hyphens, underscores, dots or nothing between its
// parts, and leaves the title together with the separators around it. 30 February is no date, so
// it stays in the title; a stem that is only a date keeps it as title too.
INSTANTIATE_TEST_SUITE_P(Sidecars, Names,
    testing::Values(NameCase{"2024-03-05 Regular Meeting", "Regular Meeting", "2024-03-05"},
        NameCase{"council_regular_20231120", "council regular", "2023-11-20"},
        NameCase{"Séance du conseil 2023_11_20", "Séance du conseil", "2023-11-20"},
        NameCase{"Budget Hearing – 2019.04.12 –", "Budget Hearing", "2019-04-12"},
        NameCase{"Hearing 2023-02-30", "Hearing 2023-02-30", ""},
        NameCase{"2024-03-05", "2024-03-05", "2024-03-05"},
        NameCase{"Επιτροπή λιμένα", "Επιτροπή λιμένα", ""}));

TEST(Sidecars, FactsJsonOverTheDerivedOnes)
{
    MeetingFacts f = derivedFacts(
        QStringLiteral("x"), QStringLiteral("Town"), QStringLiteral("Board"), QDate(2020, 1, 1));
    QString why;
    ASSERT_TRUE(applyFactsJson(R"({"title": "Levy Hearing", "body": {"name": "Harbor Board", "kind": "port"},
        "market": {"name": "Gullhaven, AK"}, "location": 7, "packet": "https://x.example/p.pdf",
        "documents": [{"kind": "minutes", "url": ""}, {"kind": "video", "title": "Stream", "url": "https://v.example/1"}]})",
        f, &why));
    EXPECT_EQ(f.title, QStringLiteral("Levy Hearing"));
    EXPECT_EQ(f.bodyName, QStringLiteral("Harbor Board"));
    EXPECT_EQ(f.bodyKind, QStringLiteral("port"));
    EXPECT_EQ(f.marketName, QStringLiteral("Gullhaven, AK"));
    EXPECT_EQ(f.stateCode, QStringLiteral("AK"));
    EXPECT_TRUE(f.location.isEmpty()); // the wrong type: left out
    ASSERT_EQ(f.documents.size(), 2); // the document without an address dropped
    EXPECT_EQ(f.documents[0].toObject().value(QStringLiteral("mime_type")).toString(),
        QStringLiteral("application/pdf"));
    // Built from the title in the JSON, not from the derived x, so the title has to be settled
    // before the packet's entry is made.
    EXPECT_EQ(f.documents[0].toObject().value(QStringLiteral("title")).toString(),
        QStringLiteral("Agenda Packet — Levy Hearing"));

    for (const QByteArray &bad :
        {QByteArray("[1, 2]"), QByteArray("{\"title\": "), QByteArray("{\"title\": \"\xe9\"}")}) {
        // A fresh copy for each bad input: an array instead of an object, a cut-off object and a
        // byte that is not valid UTF-8.
        MeetingFacts g = f;
        EXPECT_FALSE(applyFactsJson(bad, g, &why)) << bad.toStdString();
        EXPECT_EQ(g.title, f.title);
    }
}

TEST(Sidecars, Slugs)
{
    EXPECT_EQ(slugOf(QStringLiteral("Bois-Brûlé, LA")), QStringLiteral("bois-brule-la"));
    EXPECT_EQ(slugOf(QStringLiteral("  Port   Alder, OR ")), QStringLiteral("port-alder-or"));
    // Letters without a Latin base leave nothing behind, so a slug can be empty.
    EXPECT_EQ(slugOf(QStringLiteral("Λιμάνι")), QString());
    EXPECT_EQ(bodyKindOf(QStringLiteral("Finance Committee")), QStringLiteral("committee"));
    EXPECT_EQ(bodyKindOf(QStringLiteral("Friends of the Library")), QString());
}

} // namespace
