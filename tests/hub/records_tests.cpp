// Reading hub bodies: defaults, one bad key never spoiling the others, whole lists dropped,
// integers keeping every digit, and bodies that are not objects refused.
#include "hub/records.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace {

// QJsonObject hands out its keys sorted, so the strings expected from this helper list them in
// sorted order, whatever the order of the fields in the record.
QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// An unreadable body is recorded as a failure that shows the JSON, and a default Tape is returned
// so the caller's remaining checks still run instead of dereferencing an empty optional.
Tape tapeOf(const char *json)
{
    auto t = hubread::tapeBody(json);
    EXPECT_TRUE(t.has_value()) << json;
    return t.value_or(Tape{});
}

} // namespace

TEST(HubRecords, BodiesThatAreNotObjectsAreUnreadable)
{
    // The bodies fail in different ways: valid JSON whose root is an array, text, number, null or
    // bool; nothing at all; an object cut short; two objects in a row; a key without a value; and
    // bytes that are not UTF-8 in front of a good object. The four readers must agree on refusing
    // them.
    for (const char *body :
        {"[]", "[{}]", "\"text\"", "42", "null", "true", "", "{", "{} {}", "{\"a\":}", "\xff\xfe{}"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(hubread::statusBody(body));
        EXPECT_FALSE(hubread::pageBody(body));
        EXPECT_FALSE(hubread::tapeBody(body));
        EXPECT_FALSE(hubread::transcriptBody(body));
    }
}

TEST(HubRecords, EmptyObjectsTakeEveryDefault)
{
    const TVStatus s = *hubread::statusBody("{}");
    EXPECT_EQ(s.news, NewsStatus::placeholder());
    EXPECT_EQ(s.reelhaven.tapes, 0);
    EXPECT_TRUE(s.reelhaven.markets.isEmpty());

    const NewsStatus &p = NewsStatus::placeholder();
    EXPECT_FALSE(p.towerLive);
    EXPECT_FALSE(p.takeover);
    EXPECT_EQ(p.hlsURL, "/live/news/index.m3u8");
    EXPECT_EQ(p.mode, "hls");
    EXPECT_TRUE(p.tagline.isEmpty() && p.youtubeID.isEmpty() && p.ticker.isEmpty() && p.channels.isEmpty());

    const TapePage page = *hubread::pageBody("{}");
    EXPECT_EQ(page.total, 0);
    // Pages count from 1, so a body without the key means the first page, not page 0.
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(page.perPage, 60);
    EXPECT_TRUE(page.items.isEmpty());

    const TranscriptResult tr = *hubread::transcriptBody("{}");
    EXPECT_EQ(tr.status, "none");
    EXPECT_TRUE(tr.text.isEmpty());
    EXPECT_EQ(tr.words, 0);

    const Tape t = tapeOf("{}");
    // The two absent optionals, body and meetingDate, print as null, while market is a plain value
    // and prints as an object with empty fields.
    EXPECT_EQ(compact(hubjson::toJson(t)),
        R"({"body":null,"documents":[],"hasAgenda":false,"hasTranscript":false,"id":0,"location":"",)"
        R"("market":{"name":"","slug":"","stateCode":"","tapes":0},"meetingDate":null,"sizeBytes":0,)"
        R"("sourceURL":"","streamURLPath":"","title":""})");
}

TEST(HubRecords, NewsTextsAndNestedRecords)
{
    // Empty hls_url and mode fall back; other empty texts stay empty; null and mistyped keys default.
    const TVStatus s = *hubread::statusBody(R"({"news":{"hls_url":"","mode":"","tagline":"",
        "tower_live":"yes","takeover":true,"program_title":null,"youtube_id":7,
        "ticker":["one","two"],"channels":{"b":{"label":"B","path":"/live/b"},"a":{"label":3}}},
        "reelhaven":{"tapes":12,"markets":[{"slug":"salem","name":"Salem, OR","state_code":"OR","tapes":5}]}})");
    EXPECT_EQ(s.news.hlsURL, "/live/news/index.m3u8");
    EXPECT_EQ(s.news.mode, "hls");
    EXPECT_EQ(s.news.tagline, "");
    // The text "yes" is not converted to a bool. The key counts as mistyped and takes its default,
    // just as the number 7 does for youtube_id below.
    EXPECT_FALSE(s.news.towerLive);
    EXPECT_TRUE(s.news.takeover);
    EXPECT_EQ(s.news.programTitle, "");
    EXPECT_EQ(s.news.youtubeID, "");
    EXPECT_EQ(s.news.ticker, QList<QString>({"one", "two"}));
    ASSERT_EQ(s.news.channels.size(), 2);
    EXPECT_EQ(s.news.channels.value("b"), (StationChannel{"B", "/live/b"}));
    // A mistyped label blanks that one field and the channel keeps its place in the map, hence the
    // size of 2 above. A channel that is not an object at all would drop the whole map.
    EXPECT_EQ(s.news.channels.value("a"), (StationChannel{"", ""}));
    EXPECT_EQ(s.reelhaven.tapes, 12);
    ASSERT_EQ(s.reelhaven.markets.size(), 1);
    EXPECT_EQ(s.reelhaven.markets[0], (TapeMarket{"salem", "Salem, OR", "OR", 5}));

    // A nested record that is not an object is a bad key, not a bad body.
    EXPECT_EQ(hubread::statusBody(R"({"news":"live","reelhaven":[1]})")->news, NewsStatus::placeholder());
    EXPECT_EQ(hubread::statusBody(R"({"news":"live","reelhaven":[1]})")->reelhaven, CatalogSummary{});
    const NewsStatus kept
        = hubread::statusBody(R"({"news":{"hls_url":"/live/x.m3u8","mode":"youtube"}})")->news;
    EXPECT_EQ(kept.hlsURL, "/live/x.m3u8");
    EXPECT_EQ(kept.mode, "youtube");
}

TEST(HubRecords, OneBadElementSpoilsItsWholeListOrMap)
{
    // The bodies each hold one wrong element: a number or null among texts, a text where a channel
    // object belongs, an array where the map belongs, or null among markets.
    struct Case {
        const char *body;
        const char *what;
    } cases[] = {
        {R"({"news":{"ticker":["a",1,"c"],"tagline":"kept"}})", "ticker"},
        {R"({"news":{"ticker":["a",null],"tagline":"kept"}})", "ticker"},
        {R"({"news":{"channels":{"a":{"label":"A"},"b":"x"},"tagline":"kept"}})", "channels"},
        {R"({"news":{"channels":[{"label":"A"}],"tagline":"kept"}})", "channels"},
        {R"({"news":{"tagline":"kept"},"reelhaven":{"tapes":3,"markets":[{"slug":"a"},null]}})", "markets"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        const TVStatus s = *hubread::statusBody(c.body);
        // The three containers are checked for every body, since those a body leaves out are empty
        // by default as well.
        EXPECT_TRUE(s.news.ticker.isEmpty());
        EXPECT_TRUE(s.news.channels.isEmpty());
        EXPECT_TRUE(s.reelhaven.markets.isEmpty());
        // The tagline shows that the loss stops at the list: its sibling keys in the same object
        // are still read.
        EXPECT_EQ(s.news.tagline, "kept");
    }

    // The good first item goes with the null one. The total stays 2 because it is read from its
    // own key and not counted from the items.
    const TapePage page = *hubread::pageBody(R"({"total":2,"items":[{"id":1,"title":"Good"},null]})");
    EXPECT_TRUE(page.items.isEmpty());
    EXPECT_EQ(page.total, 2);
    EXPECT_EQ(page.page, 1);
    EXPECT_EQ(page.perPage, 60);

    const Tape t = tapeOf(R"({"id":4,"documents":[{"id":1,"kind":"agenda"},"minutes"]})");
    EXPECT_TRUE(t.documents.isEmpty());
    EXPECT_EQ(t.id, 4);
}

TEST(HubRecords, TapeFieldsKeysAndOptionals)
{
    // The id is a text and has_transcript is a number, both mistyped on purpose, in the middle of
    // keys that must still be read.
    const Tape t = tapeOf(R"({"id":"17","title":"City Council","meeting_date":"","stream_url":"/v/17.m3u8",
        "video_url":"https://example.org/v/17","size_bytes":1024,"has_agenda":true,"has_transcript":1,
        "location":"Hall","body":{"slug":"council","name":"City Council","kind":"council"},
        "documents":[{"id":9,"kind":"agenda","title":"Agenda","mime_type":"application/pdf","url":"/d/9"}]})");
    EXPECT_EQ(t.id, 0); // a string id is a bad key; the rest still reads
    EXPECT_EQ(t.title, "City Council");
    // An empty date is a value that is present, so the optional is set and holds "". A null date,
    // as in the second tape below, leaves it unset.
    ASSERT_TRUE(t.meetingDate.has_value());
    EXPECT_EQ(*t.meetingDate, "");
    // The names differ between hub and record: stream_url fills streamURLPath, and video_url fills
    // sourceURL.
    EXPECT_EQ(t.streamURLPath, "/v/17.m3u8");
    EXPECT_EQ(t.sourceURL, "https://example.org/v/17");
    EXPECT_EQ(t.sizeBytes, 1024);
    EXPECT_TRUE(t.hasAgenda);
    EXPECT_FALSE(t.hasTranscript);
    EXPECT_EQ(t.location, "Hall");
    EXPECT_EQ(t.body, (TapeBody{"council", "City Council", "council"}));
    ASSERT_EQ(t.documents.size(), 1);
    EXPECT_EQ(t.documents[0], (TapeDocument{9, "agenda", "Agenda", "application/pdf", "/d/9"}));
    EXPECT_EQ(t.market, TapeMarket{});

    // The same mistake, a text in place of an object, ends differently by field type: body is
    // optional and becomes unset, while market falls back to a default TapeMarket.
    const Tape bare = tapeOf(R"({"id":3,"meeting_date":null,"body":"council","market":"salem"})");
    EXPECT_FALSE(bare.meetingDate.has_value());
    EXPECT_FALSE(bare.body.has_value());
    EXPECT_EQ(bare.market, TapeMarket{});
}

TEST(HubRecords, IntegersKeepAllSixtyFourBits)
{
    // An expected id of 0 marks a refused value. 1.5 is refused for its fraction, but 3.0 is a
    // whole number and reads as 3; true and a quoted 12 are not numbers. The smallest value comes
    // from numeric_limits because C++ has no negative literals: 9223372036854775808 would have to
    // fit by itself before the minus applied.
    struct Case {
        const char *json;
        qint64 id;
    } cases[] = {
        {"9007199254740993", 9007199254740993LL}, // 2^53 + 1: lost by a double
        {"9223372036854775807", 9223372036854775807LL},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", 0}, // beyond 64 bits: bad key
        {"1.5", 0},
        {"3.0", 3},
        {"true", 0},
        {"\"12\"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        // The value is pasted in without quotes so that the reader meets it as a bare JSON token.
        // The quoted case brings its own quotes.
        const QByteArray body = QByteArray(R"({"title":"t","id":)") + c.json + "}";
        const Tape t = tapeOf(body.constData());
        EXPECT_EQ(t.id, c.id);
        EXPECT_EQ(t.title, "t");
        // and printed back without losing a digit
        EXPECT_TRUE(compact(hubjson::toJson(t)).contains("\"id\":" + QByteArray::number(c.id)));
    }
    // The total is 2^53 + 3, an odd number above 2^53, which a double would round to a neighbour.
    // The page fields must therefore not pass through a double either.
    const TapePage p = *hubread::pageBody(R"({"total":9007199254740995,"page":2,"per_page":200})");
    EXPECT_EQ(p.total, 9007199254740995LL);
    EXPECT_EQ(p.page, 2);
    EXPECT_EQ(p.perPage, 200);
}

TEST(HubRecords, IdentityAndHashing)
{
    const Tape a = tapeOf(R"({"id":5,"title":"First"})");
    const Tape b = tapeOf(R"({"id":5,"title":"Second","location":"Elsewhere"})");
    const Tape c = tapeOf(R"({"id":6,"title":"First"})");
    // Two tapes are equal when their ids are, even if title and location differ, while the same
    // title under another id makes a different tape.
    EXPECT_EQ(a, b);
    // QSet finds an element by its hash first, so equal tapes must hash alike or duplicates would
    // slip in.
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, c);
    QSet<Tape> set{a, b, c};
    // Three tapes go in and two stay, because b counts as a repeat of a.
    EXPECT_EQ(set.size(), 2);

    const TapeMarket m{"salem", "Salem, OR", "OR", 5};
    TapeMarket n = m;
    EXPECT_EQ(qHash(m), qHash(n));
    n.tapes = 6;
    EXPECT_NE(m, n); // all four fields take part
}

TEST(HubRecords, MarketShortName)
{
    // The short name is the first non-empty piece between commas, with its spaces kept: ", OR"
    // gives " OR", and ",,Portland,OR" skips two empty pieces. Without any such piece, as in
    // ",,,", the name comes back whole.
    const std::pair<const char *, const char *> cases[] = {
        {"Salem, OR", "Salem"},
        {", OR", " OR"},
        {",,Portland,OR", "Portland"},
        {"Springfield", "Springfield"},
        {"", ""},
        {",,,", ",,,"},
        {" Bend , OR", " Bend "},
    };
    for (const auto &[name, shortName] : cases) {
        TapeMarket m;
        m.name = QString::fromUtf8(name);
        EXPECT_EQ(m.shortName(), QString::fromUtf8(shortName)) << name;
    }
}

TEST(HubRecords, JsonOfRecordsUsesFieldNames)
{
    const TVStatus s
        = *hubread::statusBody(R"({"news":{"tower_live":true,"next_broadcast":"2026-12-18T18:00:00Z",
        "channels":{"gov":{"label":"Gov TV","path":"gov"}}}})");
    // The keys written are the record's field names, not the hub's: tower_live is read and
    // towerLive is written. Defaults are written too, so hlsURL and mode appear although the body
    // had neither.
    EXPECT_EQ(compact(hubjson::toJson(s)),
        R"({"news":{"channels":{"gov":{"label":"Gov TV","path":"gov"}},"hlsURL":"/live/news/index.m3u8",)"
        R"("mode":"hls","nextBroadcast":"2026-12-18T18:00:00Z","nextBroadcastLabel":"","programNote":"",)"
        R"("programTitle":"","tagline":"","takeover":false,"ticker":[],"towerLive":true,"youtubeID":""},)"
        R"("reelhaven":{"markets":[],"tapes":0}})");
    const Tape t
        = tapeOf(R"({"id":1,"meeting_date":"2026-01-02","body":{"slug":"b","name":"Board","kind":"board"}})");
    // With body and date present, they print as an object and a text where the empty tape printed
    // null.
    const QJsonObject o = hubjson::toJson(t);
    EXPECT_EQ(o.value("meetingDate").toString(), "2026-01-02");
    EXPECT_EQ(o.value("body").toObject().value("name").toString(), "Board");
}
