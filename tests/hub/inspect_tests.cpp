// quillbay-inspect decode and hub, run as the operator would.
#include "support/loopback_server.h"
#include "support/testcerts.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QProcess>

namespace {

// A status of -1 stands for a run that crashed, which keeps it apart from the tool's own exit
// codes 0, 1 and 2.
struct InspectRun {
    int status = -1;
    QByteArray out, err;
};

// Runs the tool to its end and collects what it printed. This blocks the calling thread, so a
// server the tool talks to has to answer from another one.
InspectRun inspect(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(QStringLiteral(QUILLBAY_INSPECT), args);
    p.write(input);
    // Closing the channel gives the tool its end of input. Without it, a run that reads "-" would
    // wait for more until the 30 s are up.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
        p.readAllStandardError()};
}

} // namespace

// Output is compared byte for byte: compact JSON with sorted keys and one newline. Fields the body
// lacks are printed with defaults, such as page 1 and perPage 60. A list holding a null comes out
// empty, its valid neighbour included, while total stays 3. "news":"dark" has the wrong type and
// yields the default news without spoiling reelhaven.
TEST(InspectDecode, PrintsRecordsByFieldName)
{
    struct Case {
        const char *kind;
        QByteArray body;
        QByteArray out;
    } cases[] = {
        {"transcript", "{}", R"({"status":"none","text":"","words":0})"},
        {"tape",
            R"({"id":9007199254740993,"stream_url":"/v/1.m3u8","video_url":"https://x.org/v","meeting_date":""})",
            R"({"body":null,"documents":[],"hasAgenda":false,"hasTranscript":false,"id":9007199254740993,)"
            R"("location":"","market":{"name":"","slug":"","stateCode":"","tapes":0},"meetingDate":"",)"
            R"("sizeBytes":0,"sourceURL":"https://x.org/v","streamURLPath":"/v/1.m3u8","title":""})"},
        {"page", R"({"total":3,"items":[{"id":1},null]})", R"({"items":[],"page":1,"perPage":60,"total":3})"},
        {"status", R"({"news":"dark","reelhaven":{"tapes":2,"markets":[{"slug":"a","name":"A, B"}]}})",
            R"({"news":{"channels":{},"hlsURL":"/live/news/index.m3u8","mode":"hls","nextBroadcast":"",)"
            R"("nextBroadcastLabel":"","programNote":"","programTitle":"","tagline":"","takeover":false,)"
            R"("ticker":[],"towerLive":false,"youtubeID":""},"reelhaven":{"markets":[{"name":"A, B",)"
            R"("slug":"a","stateCode":"","tapes":0}],"tapes":2}})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const InspectRun r = inspect({"decode", c.kind, "-"}, c.body);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out + "\n");
    }
}

// Exit code 1 means the input couldn't be read, be it a bad body or a missing file. Code 2 means
// the command itself was wrong: "shelf" is no known kind, so even the readable "{}" doesn't help.
TEST(InspectDecode, UnreadableBodyFailsWithTheViewersMessage)
{
    for (const char *body : {"[]", "null", "not json", ""}) {
        const InspectRun r = inspect({"decode", "status", "-"}, body);
        EXPECT_EQ(r.status, 1) << body;
        EXPECT_EQ(r.err, "The hub sent something this app couldn't read.\n") << body;
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(inspect({"decode", "status", "/nonexistent/body.json"}).status, 1);
    EXPECT_EQ(inspect({"decode", "shelf", "-"}, "{}").status, 2);
}

TEST(InspectHub, MakesTheRealCalls)
{
    LoopbackServer hub(LoopbackServer::Https);
    hub.on("/api/tv/status", [](auto &, httplib::Response &res) {
        res.set_content(R"({"news":{"tower_live":true}})", "application/json");
    });
    hub.on("/api/tv/tapes", [](auto &, httplib::Response &res) {
        res.set_content(
            R"({"total":1,"per_page":5,"items":[{"id":4,"title":"Zoning"}]})", "application/json");
    });
    hub.on("/api/tv/tape/4", [](auto &, httplib::Response &res) { res.status = 500; });
    hub.on("/api/meetings/4/transcript", [](auto &, httplib::Response &res) {
        res.set_content(R"({"status":"ready","words":2,"text":"Hello there"})", "application/json");
    });
    hub.on("/live/news/index.m3u8", [](auto &, httplib::Response &res) {
        res.set_content("#EXTM3U\n", "application/vnd.apple.mpegurl");
    });
    // The options shared by the runs below. They stand before the subcommand, whose own arguments
    // are appended.
    const QStringList at{"hub", "--hub", hub.base(), "--ca-file", TestCerts::get().caFile};

    InspectRun r = inspect(at + QStringList{"status"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(R"("towerLive":true)")) << r.out.toStdString();

    r = inspect(at
        + QStringList{"tapes", "--market", "salem", "--query", " zoning ", "--page", "2", "--per-page", "5"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The answer has no "page", so the output shows the default 1 and not the 2 that was asked
    // for, while perPage 5 comes from the body. An absent meeting date prints as null, unlike the
    // empty one in the decode test.
    EXPECT_EQ(r.out,
        R"({"items":[{"body":null,"documents":[],"hasAgenda":false,"hasTranscript":false,"id":4,)"
        R"("location":"","market":{"name":"","slug":"","stateCode":"","tapes":0},"meetingDate":null,)"
        R"("sizeBytes":0,"sourceURL":"","streamURLPath":"","title":"Zoning"}],"page":1,"perPage":5,)"
        R"("total":1})"
        "\n");

    r = inspect(at + QStringList{"tape", "4"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "The hub answered 500.\n");
    EXPECT_TRUE(r.out.isEmpty());

    r = inspect(at + QStringList{"transcript", "4"});
    EXPECT_EQ(r.out,
        R"({"status":"ready","text":"Hello there","words":2})"
        "\n");

    EXPECT_EQ(inspect(at + QStringList{"probe", "/live/news/index.m3u8"}).out, "true\n");
    r = inspect(at + QStringList{"probe", "/live/gone/index.m3u8"});
    // A probe that finds nothing is still a successful run: the answer is in the output, so
    // scripts must read that and not the exit code.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "false\n");

    r = inspect(at + QStringList{"resolve", "/live/news/index.m3u8"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, (hub.base() + "/live/news/index.m3u8\n").toUtf8());
    // An address that can't be used is a failure with empty output, so a caller never takes an
    // error text for a URL.
    r = inspect(at + QStringList{"resolve", "file:///etc/passwd"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty());

    const auto targets = hub.targets();
    // Guards the index below. Runs are sequential, so entry 0 is the status call and entry 1 the
    // tapes call, with the blanks around "zoning" kept as %20.
    ASSERT_GE(targets.size(), 2u);
    EXPECT_EQ(targets[1], "/api/tv/tapes?page=2&per_page=5&market=salem&q=%20zoning%20");
}

// A plain http hub is refused with code 1 and a message naming the option at fault. A server whose
// certificate the given CA doesn't vouch for fails the same way, before any request reaches it.
TEST(InspectHub, RefusedSettingsAndCertificates)
{
    InspectRun r = inspect({"hub", "--hub", "http://hub.example.org", "status"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("--hub")) << r.err.toStdString();

    LoopbackServer stranger(LoopbackServer::Stranger);
    r = inspect({"hub", "--hub", stranger.base(), "--ca-file", TestCerts::get().caFile, "status"});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.trimmed().isEmpty());
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(stranger.targets().empty());

    // An id that is not a number is a usage error, so it gives 2 and not the 1 of a failed call.
    EXPECT_EQ(inspect({"hub", "tape", "seven"}).status, 2);
}
