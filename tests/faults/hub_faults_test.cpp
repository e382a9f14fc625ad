// The hub misbehaving in every way we know of, through the real client: each case ends in the
// message the viewer is shown, and the GUI thread keeps turning throughout (judged against the
// same loop idling on this machine; bench/hub's stall_bench prints the figure beside its goal).
#include "hub/hubapi.h"
#include "support/loopback_server.h"
#include "support/testcerts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

bool tlsMode()
{
    return qEnvironmentVariableIsSet("QUILLBAY_FAULTS_TLS");
}

LoopbackServer *server = nullptr;

// Runs the GUI event loop until done() reports, and measures the longest the loop went
// without turning (a 2 ms ticker that notes its own lateness).
// CPU time of the calling thread: its own work, which a busy machine's scheduling doesn't add to.
qint64 threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

struct Loop {
    QEventLoop loop;
    qint64 longestGapMs = 0;
    qint64 cpuMs = 0;
    bool finished = false;

    template <class Start> void run(Start start, int limitMs = 180000)
    {
        QElapsedTimer clock;
        clock.start();
        const qint64 cpuAtStart = threadCpuMs();
        qint64 last = 0;
        QTimer ticker;
        ticker.setInterval(2);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longestGapMs = std::max(longestGapMs, now - last);
            last = now;
        });
        ticker.start();
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        start([this] {
            finished = true;
            loop.quit();
        });
        if (!finished)
            loop.exec();
        const qint64 now = clock.elapsed();
        longestGapMs = std::max(longestGapMs, now - last);
        cpuMs = threadCpuMs() - cpuAtStart;
    }
};

// The longest the loop goes without turning when nothing runs: what this machine's load costs.
qint64 idleGapMs()
{
    static const qint64 idle = [] {
        Loop l;
        l.run([](auto) {}, 1000);
        return l.longestGapMs;
    }();
    return idle;
}

// A pause past this may be the client's doing rather than the scheduler's: reading or decoding
// on the GUI thread costs seconds on these bodies, a busy machine tens or hundreds of
// milliseconds. It is the client's when the GUI thread also worked a second or more meanwhile;
// a thread the scheduler kept waiting pauses without working.
qint64 stallBoundMs()
{
    return std::max<qint64>(1000, 4 * idleGapMs());
}
constexpr qint64 kGuiWorkMs = 1000;

// The figure for bench/hub/client_stalls.py, which sets it beside its goal.
void noteStall(const std::string &what, qint64 gapMs)
{
    std::printf("stall %s: %lld ms, idle %lld ms\n", what.c_str(), qlonglong(gapMs), qlonglong(idleGapMs()));
}

template <class T> struct Outcome {
    std::optional<HubResult<T>> result;
    qint64 longestGapMs = 0;
    qint64 guiCpuMs = 0;
    // The GUI thread kept turning, or if it paused, not through work of its own.
    bool turned() const { return longestGapMs <= stallBoundMs() || guiCpuMs <= kGuiWorkMs; }
    QString message() const { return result && !result->ok() ? result->error().message() : QString(); }
    bool ok() const { return result && result->ok(); }
};

Outcome<TVStatus> status()
{
    QObject context;
    Outcome<TVStatus> out;
    Loop l;
    l.run([&](auto done) {
        HubAPI::shared().fetchStatus(&context, [&, done](HubResult<TVStatus> r) {
            out.result.emplace(std::move(r));
            done();
        });
    });
    out.longestGapMs = l.longestGapMs;
    out.guiCpuMs = l.cpuMs;
    return out;
}

void answerJson(int code, std::string body, const char *type = "application/json")
{
    server->answer([=](const httplib::Request &, httplib::Response &res) {
        res.status = code;
        res.set_content(body, type);
    });
}

const QString kCouldntRead = QStringLiteral("The hub sent something this app couldn't read.");

} // namespace

class Plain : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (tlsMode())
            GTEST_SKIP() << "plain cases run in the other process";
    }
};

TEST_F(Plain, FixedMessagesForStatusCodesAndUnreadableBodies)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char *name;
        int code;
        std::string body;
        const char *type;
        QString message;
    } cases[] = {
        {"204 no content", 204, "", "application/json", kCouldntRead},
        {"404", 404, "{}", "application/json", "The hub answered 404."},
        {"500", 500, R"({"tower_live":true})", "application/json", "The hub answered 500."},
        {"503 with an html page", 503, "<html><body>down</body></html>", "text/html",
            "The hub answered 503."},
        {"html error page with 200", 200, "<!doctype html><title>Oops</title>", "text/html", kCouldntRead},
        {"json array", 200, "[1,2,3]", "application/json", kCouldntRead},
        {"truncated json", 200, R"({"news":{"tower_live":tr)", "application/json", kCouldntRead},
        {"deeply nested json", 200, deep, "application/json", kCouldntRead},
        {"deeply nested under a key", 200, "{\"news\":" + deep + "}", "application/json", kCouldntRead},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answerJson(c.code, c.body, c.type);
        const auto out = status();
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(out.message(), c.message);
        noteStall(c.name, out.longestGapMs);
        EXPECT_TRUE(out.turned()) << out.longestGapMs << " ms paused, " << out.guiCpuMs << " ms worked";
    }
}

TEST_F(Plain, RedirectLoopEndsInTheClientsDescription)
{
    server->answer([](const httplib::Request &req, httplib::Response &res) {
        res.status = 301;
        // /x -> /x/ -> /x -> ...
        const bool slash = !req.path.empty() && req.path.back() == '/';
        res.set_header("Location", slash ? req.path.substr(0, req.path.size() - 1) : req.path + "/");
    });
    const auto out = status();
    // The client gives up after its redirect limit and hands back the last status it saw.
    EXPECT_EQ(out.message(), "The hub answered 301.");
}

TEST_F(Plain, TricklingBodyStillArrives)
{
    server->answer([](const httplib::Request &, httplib::Response &res) {
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink &sink) {
            const std::string body = R"({"news":{"program_title":"Slow Hour"},"reelhaven":{"tapes":3}})";
            for (char ch : body) {
                sink.write(&ch, 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            }
            sink.done();
            return true;
        });
    });
    const auto out = status();
    ASSERT_TRUE(out.ok()) << qPrintable(out.message());
    EXPECT_EQ(out.result->value().news.programTitle, "Slow Hour");
    EXPECT_EQ(out.result->value().reelhaven.tapes, 3);
    noteStall("trickling body", out.longestGapMs);
    EXPECT_TRUE(out.turned()) << out.longestGapMs << " ms paused, " << out.guiCpuMs << " ms worked";
}

TEST_F(Plain, BodyNearItsCeilingIsReadOffTheGuiThread)
{
    // Letters from a fixed generator: a body that compresses like real text, not like a bomb
    // (the client refuses bodies that inflate far beyond their size on the wire).
    std::string body = R"({"news":{"ticker":[)";
    body.reserve(hublimits::kStatus);
    quint32 seed = 12345;
    while (body.size() < size_t(hublimits::kStatus) - 2048) {
        body += '"';
        for (int i = 0; i < 1000; ++i) {
            seed = seed * 1664525u + 1013904223u;
            body += char('a' + (seed >> 24) % 26);
        }
        body += "\",";
    }
    body += "\"end\"]},\"reelhaven\":{\"tapes\":1}}";
    // Sent as octet-stream so the test server doesn't spend the client's timeout gzipping it.
    answerJson(200, body, "application/octet-stream");
    QElapsedTimer t;
    t.start();
    const auto out = status();
    ASSERT_TRUE(out.ok()) << qPrintable(out.message()) << " after " << t.elapsed() << " ms";
    EXPECT_EQ(out.result->value().news.ticker.size(), newslimits::kTickerLines);
    noteStall("8 MB body", out.longestGapMs);
    EXPECT_TRUE(out.turned()) << out.longestGapMs << " ms paused, " << out.guiCpuMs << " ms worked";
}

TEST_F(Plain, HubThatNeverAnswersTimesOut)
{
    server->hang();
    QElapsedTimer t;
    t.start();
    const auto out = status();
    ASSERT_TRUE(out.result) << "no answer at all";
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.result->error().kind, HubError::Kind::Transport);
    EXPECT_FALSE(out.message().isEmpty());
    // It waits out the whole timeout first (a busy machine only lengthens that).
    EXPECT_GE(t.elapsed(), 19000);
    noteStall("hub that never answers", out.longestGapMs);
    EXPECT_TRUE(out.turned()) << out.longestGapMs << " ms paused, " << out.guiCpuMs << " ms worked";
    answerJson(200, "{}");
}

TEST_F(Plain, RefusedConnection)
{
    server->stop();
    const auto out = status();
    ASSERT_FALSE(out.ok());
    EXPECT_TRUE(out.message().contains(QLatin1String("refused"), Qt::CaseInsensitive))
        << qPrintable(out.message());
}

class Tls : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!tlsMode())
            GTEST_SKIP() << "TLS cases run in their own process";
    }
    void serve(LoopbackServer::Scheme scheme)
    {
        const int port = server->port();
        delete server;
        server = new LoopbackServer(scheme, port);
        answerJson(200, R"({"reelhaven":{"tapes":7}})");
    }
};

TEST_F(Tls, TrustedCertificateWorksAndBadOnesAreRefused)
{
    serve(LoopbackServer::Https);
    auto out = status();
    ASSERT_TRUE(out.ok()) << qPrintable(out.message());
    EXPECT_EQ(out.result->value().reelhaven.tapes, 7);

    for (const auto &[name, scheme] : {std::pair{"wrong host", LoopbackServer::WrongHost},
             std::pair{"untrusted", LoopbackServer::Stranger}}) {
        SCOPED_TRACE(name);
        serve(scheme);
        out = status();
        ASSERT_FALSE(out.ok());
        EXPECT_EQ(out.result->error().kind, HubError::Kind::Transport);
        EXPECT_FALSE(out.message().isEmpty());
        EXPECT_NE(out.message(), kCouldntRead);
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    Settings settings;
    if (tlsMode()) {
        server = new LoopbackServer(LoopbackServer::Https);
        settings.hub.caFile = TestCerts::get().caFile;
    } else {
        server = new LoopbackServer;
    }
    settings.hub.baseURL = QUrl(server->base());
    Settings::setCurrent(settings);
    // The client's worker starts (system CA store, network information) before the first
    // screen, as the application does; the measured cases are requests, not that start.
    HubAPI::shared();
    const int rc = RUN_ALL_TESTS();
    delete server;
    return rc;
}
