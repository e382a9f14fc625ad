// The hub client against a real HTTPS server on loopback.
#include "hub/hubapi.h"
#include "support/loopback_server.h"
#include "support/spin.h"
#include "support/testcerts.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;

// A client of the test server that trusts the test CA, with short timeouts and its own cache.
struct Client {
    // Members are destroyed in reverse order, so api goes first and the client has stopped using
    // the cache folder by the time QTemporaryDir deletes it. Keep cache declared above api.
    QTemporaryDir cache;
    std::unique_ptr<HubAPI> api;
    // One timeout serves both fetches and probes. With trustTestCA false, caFile stays unset and
    // the client has to judge the server by the system store alone.
    explicit Client(const QString &base, bool trustTestCA = true, int timeoutMs = 5000)
    {
        HubSettings s;
        s.baseURL = QUrl(base);
        if (trustTestCA)
            s.caFile = TestCerts::get().caFile;
        HubOptions o;
        o.requestTimeoutMs = timeoutMs;
        o.probeTimeoutMs = timeoutMs;
        o.cacheDir = cache.path();
        api = std::make_unique<HubAPI>(s, o);
    }
    HubAPI *operator->() { return api.get(); }
};

// Turns a callback call into a blocking one: start gets a context and a callback, and the event
// loop spins until the callback has filled result. T can't be deduced from start, so callers name
// it, as in await<Tape>. The context is local, so if the wait gives up, its destruction drops the
// request and no late answer writes to a dead variable.
template <class T, class Start> HubResult<T> await(Start start)
{
    QObject context;
    std::optional<HubResult<T>> result;
    start(&context, [&](HubResult<T> r) {
        // Answers must be delivered on the application's thread. That is also why result can be
        // written here and polled below without a lock.
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        result = std::move(r);
    });
    EXPECT_TRUE(spinUntil([&] { return result.has_value(); }, 15000));
    // After 15 s without an answer the caller gets a failed result instead of an empty optional,
    // so its own ok() check ends the test cleanly.
    return result.value_or(HubError::transport("no answer"));
}

// The probe's counterpart of await. A probe that never answers also returns false, but the
// expectation above the return has then already failed the test, so a hang can't pass for a plain
// "no".
bool awaitProbe(HubAPI &api, const QString &path)
{
    QObject context;
    std::optional<bool> result;
    api.probe(&context, path, [&](bool ok) { result = ok; });
    EXPECT_TRUE(spinUntil([&] { return result.has_value(); }, 15000));
    return result.value_or(false);
}

void reply(httplib::Response &res, int status, const std::string &body)
{
    res.status = status;
    res.set_content(body, "application/json");
}

// Lets a handler block until the test releases it (never longer than a few seconds).
struct Latch {
    // Guards open and arrived. A test that reads arrived itself has to take this lock too, as the
    // cancel test does.
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    int arrived = 0;
    void release()
    {
        std::lock_guard g(m);
        open = true;
        cv.notify_all();
    }
    // With needed at 0 just release() opens the latch. With needed at 2 the first arrival waits,
    // the second raises arrived to 2, and its notify wakes the first, so both go on without a
    // release. After 8 s the wait gives up and the handler answers anyway, so a failed test can't
    // hold a server thread forever. Neither open nor arrived is ever reset.
    void arriveAndWait(int needed = 0)
    {
        std::unique_lock g(m);
        ++arrived;
        cv.notify_all();
        cv.wait_for(g, 8s, [&] { return open || (needed && arrived >= needed); });
    }
};

} // namespace

// http() builds its text from the status code, with no special wording for 404, while transport()
// passes its text through unchanged. Later tests compare against these same texts.
TEST(HubErrorText, Messages)
{
    EXPECT_EQ(HubError::http(500).message(), "The hub answered 500.");
    EXPECT_EQ(HubError::http(404).message(), "The hub answered 404.");
    EXPECT_EQ(HubError::badURL().message(), "That address didn't resolve.");
    EXPECT_EQ(HubError::transport("Connection refused").message(), "Connection refused");
    EXPECT_EQ(kUnreadableBody, "The hub sent something this app couldn't read.");
}

// A path with or without its leading slash lands on the base's host and port. An address with its
// own host keeps it, and "//cdn.example.net/b.m3u8" borrows just the base's https. Schemes other
// than http and https give no URL, and neither does a raw space, which is refused and not escaped.
TEST(HubResolve, PathsAndAddresses)
{
    const QUrl base("https://hub.example.org:8443");
    struct Case {
        const char *path;
        const char *expected; // nullptr: none
    } cases[] = {
        {"/live/news/index.m3u8", "https://hub.example.org:8443/live/news/index.m3u8"},
        {"/api/tv/tapes?page=1&per_page=200",
            "https://hub.example.org:8443/api/tv/tapes?page=1&per_page=200"},
        {"live/gov/index.m3u8", "https://hub.example.org:8443/live/gov/index.m3u8"},
        {"https://cdn.example.net/a.m3u8", "https://cdn.example.net/a.m3u8"},
        {"http://cdn.example.net/a.m3u8", "http://cdn.example.net/a.m3u8"}, // not upgraded
        {"//cdn.example.net/b.m3u8", "https://cdn.example.net/b.m3u8"},
        {"https://", nullptr},
        {"http://exa mple.org/", nullptr},
        {"/a b", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<QUrl> url = HubAPI::resolve(base, QString::fromUtf8(c.path));
        if (c.expected) {
            ASSERT_TRUE(url.has_value());
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), c.expected);
        } else {
            EXPECT_FALSE(url.has_value()) << url.value_or(QUrl()).toString().toStdString();
        }
    }
    // An empty base gives nothing even for a well-formed path. This is what later makes a client
    // without an address fail before it sends.
    EXPECT_FALSE(HubAPI::resolve(QUrl(), "/api/tv/status"));
}

// Page and page size come first, then market, then q. A query made of blanks alone is left out,
// Unicode spaces included, but any other query is sent untrimmed: "  budget  " becomes
// q=%20%20budget%20%20. Market is dropped just when it is absent or empty, so a single space still
// goes out as %20.
TEST(HubQuery, ItemsOrderAndTrimming)
{
    const std::optional<QString> none;
    struct Case {
        std::optional<QString> market, query;
        qint64 page, perPage;
        const char *expected;
    } cases[] = {
        {QString(), none, 1, 200, "/api/tv/tapes?page=1&per_page=200"},
        {none, none, 3, 60, "/api/tv/tapes?page=3&per_page=60"},
        {QString("salem-or"), none, 1, 200, "/api/tv/tapes?page=1&per_page=200&market=salem-or"},
        {none, QString("   "), 1, 200, "/api/tv/tapes?page=1&per_page=200"},
        {none, QString::fromUtf8("\t\u00a0\u3000\u2009 "), 1, 200, "/api/tv/tapes?page=1&per_page=200"},
        {none, QString(), 1, 200, "/api/tv/tapes?page=1&per_page=200"},
        {none, QString("  budget  "), 1, 200, "/api/tv/tapes?page=1&per_page=200&q=%20%20budget%20%20"},
        {none, QString("\n"), 1, 200, "/api/tv/tapes?page=1&per_page=200&q=%0A"}, // line breaks aren't blanks
        {QString("a&b=c"), QString("x+y #1/2?"), 2, 10,
            "/api/tv/tapes?page=2&per_page=10&market=a%26b%3Dc&q=x%2By%20%231%2F2%3F"},
        {QString(" "), QString::fromUtf8("caf\u00e9"), 1, 200,
            "/api/tv/tapes?page=1&per_page=200&market=%20&q=caf%C3%A9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        // value_or turns a missing reference into the text "none", so such a case fails with a
        // readable mismatch and no exception.
        EXPECT_EQ(HubAPI::tapesReference(c.market, c.query, c.page, c.perPage).value_or("none"), c.expected);
    }
}

class HubClient : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with its own
    // server and an empty record of requests.
    LoopbackServer hub{LoopbackServer::Https};
};

TEST_F(HubClient, FetchesEachRecordFromItsPath)
{
    hub.on("/api/tv/status", [](auto &, auto &res) {
        // 9007199254740993 is 2^53 + 1, which a double can't hold: a number read through one would
        // come out as 9007199254740992. The same value is used as a tape id below, where it must
        // survive in the request path as well as in the body.
        reply(res, 200, R"({"news":{"tower_live":true},"reelhaven":{"tapes":9007199254740993}})");
    });
    hub.on("/api/tv/tapes", [](auto &, auto &res) {
        reply(res, 200, R"({"total":1,"page":1,"per_page":200,"items":[{"id":7,"title":"Budget"}]})");
    });
    hub.on("/api/tv/tape/9007199254740993",
        [](auto &, auto &res) { reply(res, 200, R"({"id":9007199254740993})"); });
    hub.on("/api/meetings/7/transcript", [](auto &, auto &res) {
        reply(res, 200, R"({"status":"ready","text":"Call to order.","words":3})");
    });
    Client api(hub.base());

    auto status = await<TVStatus>([&](QObject *c, auto done) { return api->fetchStatus(c, done); });
    ASSERT_TRUE(status.ok()) << status.error().message().toStdString();
    EXPECT_TRUE(status.value().news.towerLive);
    EXPECT_EQ(status.value().reelhaven.tapes, 9007199254740993LL);

    auto page = await<TapePage>([&](QObject *c, auto done) {
        return api->fetchTapes(c, QString("salem"), QString(" budget "), 1, 200, done);
    });
    ASSERT_TRUE(page.ok()) << page.error().message().toStdString();
    ASSERT_EQ(page.value().items.size(), 1);
    EXPECT_EQ(page.value().items[0].title, "Budget");

    auto tape
        = await<Tape>([&](QObject *c, auto done) { return api->fetchTape(c, 9007199254740993LL, done); });
    ASSERT_TRUE(tape.ok()) << tape.error().message().toStdString();
    EXPECT_EQ(tape.value().id, 9007199254740993LL);

    auto tr
        = await<TranscriptResult>([&](QObject *c, auto done) { return api->fetchTranscript(c, 7, done); });
    ASSERT_TRUE(tr.ok());
    EXPECT_EQ(tr.value(), (TranscriptResult{"ready", "Call to order.", 3}));

    // Each await finished before the next fetch began, so the targets stand in call order. The
    // count of four also shows that no fetch sent a second request.
    const auto targets = hub.targets();
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0], "/api/tv/status");
    EXPECT_EQ(targets[1], "/api/tv/tapes?page=1&per_page=200&market=salem&q=%20budget%20");
}

// A fetch reads the body of any 2xx answer here, so 299 with "{}" succeeds and 204 fails for its
// empty body. A probe goes by the status and ignores the body: 200 with HTML is a yes, while 204
// and 299 are a no.
TEST_F(HubClient, StatusCodesAndUnreadableBodies)
{
    struct Case {
        int status;
        std::string body;
        std::optional<HubError> error; // none: a readable status
        bool probe;
    } cases[] = {
        {500, R"({"news":{"tower_live":true}})", HubError::http(500), false},
        {404, "not here", HubError::http(404), false},
        {301, "", HubError::http(301), false}, // a redirect without a target
        {204, "", HubError::transport(kUnreadableBody), false},
        {200, "[]", HubError::transport(kUnreadableBody), true},
        {200, "<html>oops</html>", HubError::transport(kUnreadableBody), true},
        {200, R"({"hello":"world"})", std::nullopt, true},
        {299, "{}", std::nullopt, false},
    };
    // The handler runs on a server thread while the loop moves current on, so both sides take this
    // lock. The pointer stays valid because cases outlives the loop.
    std::mutex m;
    const Case *current = nullptr;
    hub.on("/api/tv/status", [&](auto &, auto &res) {
        std::lock_guard g(m);
        res.status = current->status;
        if (!current->body.empty())
            res.set_content(current->body, "application/json");
    });
    Client api(hub.base());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.body);
        {
            std::lock_guard g(m);
            current = &c;
        }
        auto r = await<TVStatus>([&](QObject *ctx, auto done) { return api->fetchStatus(ctx, done); });
        if (c.error) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error(), *c.error);
        } else {
            ASSERT_TRUE(r.ok()) << r.error().message().toStdString();
            // An object without a "news" key is still a readable status: the missing part becomes
            // the placeholder. Both successful cases, {"hello":"world"} and {}, end here.
            EXPECT_EQ(r.value().news, NewsStatus::placeholder()); // 500's body was never read
        }
        // The handler still serves the same case, so the probe is judged on exactly the answer the
        // fetch just got.
        EXPECT_EQ(awaitProbe(*api.api, "/api/tv/status"), c.probe);
    }
}

// The warnings of the client's log category, collected from any thread.
struct HubWarnings {
    // Static because Qt's message handler is a plain function pointer and can't carry an object.
    // The lock is needed since Qt calls the handler on whichever thread logs.
    static inline std::mutex m;
    static inline QStringList lines;
    QtMessageHandler previous;
    HubWarnings() { previous = qInstallMessageHandler(&HubWarnings::collect); }
    // Puts the earlier handler back, so instances must end in the reverse order of their creation,
    // which scoping gives.
    ~HubWarnings() { qInstallMessageHandler(previous); }
    // Keeps warnings of one category and drops other messages without passing them to the previous
    // handler, so they stay silent while an instance lives.
    static void collect(QtMsgType type, const QMessageLogContext &ctx, const QString &text)
    {
        if (type == QtWarningMsg && ctx.category && QByteArray(ctx.category) == "quillbay.hub") {
            std::lock_guard g(m);
            lines << text;
        }
    }
    // Empties the list as it reads it, so each call returns just the lines logged since the one
    // before.
    QStringList taken()
    {
        std::lock_guard g(m);
        return std::exchange(lines, {});
    }
};

// A failure is logged unless it repeats the last one with no success in between. The logged
// address stops before the "?", so the search words "private words" must not show up in it.
TEST_F(HubClient, FailuresAreLoggedOnceWithTheirMessageAndNoQuery)
{
    std::atomic<int> status{500};
    hub.on("/api/tv/tapes", [&](auto &, auto &res) { reply(res, status, R"({"items":[]})"); });
    Client api(hub.base());
    HubWarnings log;
    auto fetch = [&] {
        return await<TapePage>([&](QObject *c, auto done) {
            return api->fetchTapes(c, QString("salem"), QString("private words"), 1, 200, done);
        });
    };
    EXPECT_FALSE(fetch().ok());
    EXPECT_FALSE(fetch().ok()); // the same failure again: not repeated
    const QStringList first = log.taken();
    ASSERT_EQ(first.size(), 1) << first.join(" | ").toStdString();
    EXPECT_EQ(first[0], hub.base() + "/api/tv/tapes failed: The hub answered 500.");

    status = 200;
    EXPECT_TRUE(fetch().ok());
    status = 500;
    EXPECT_FALSE(fetch().ok()); // failing again after it worked is told again
    // A different failure counts as news even without a success before it, so the 500 and this 503
    // give two lines.
    status = 503;
    EXPECT_FALSE(fetch().ok());
    EXPECT_EQ(log.taken(),
        (QStringList{hub.base() + "/api/tv/tapes failed: The hub answered 500.",
            hub.base() + "/api/tv/tapes failed: The hub answered 503."}));

    // A request its caller cancels is not a failure of the hub.
    QObject context;
    std::optional<HubResult<TVStatus>> cancelled;
    // Cancelled right after the call, yet the callback still comes, with a failure. The test waits
    // for it before checking the log, or a late warning would be missed.
    api->fetchStatus(&context, [&](HubResult<TVStatus> r) { cancelled = r; }).cancel();
    ASSERT_TRUE(spinUntil([&] { return cancelled.has_value(); }));
    EXPECT_TRUE(log.taken().isEmpty());
}

TEST_F(HubClient, UnresolvableBaseFailsWithoutSending)
{
    // Braces are needed: Client api(QString()) would declare a function and not a variable.
    Client api{QString()};
    // The failure arrives through the callback like any other, so callers need no separate path
    // for a bad address.
    auto r = await<Tape>([&](QObject *ctx, auto done) { return api->fetchTape(ctx, 1, done); });
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message(), "That address didn't resolve.");
    EXPECT_FALSE(awaitProbe(*api.api, "/live/news/index.m3u8"));
    EXPECT_TRUE(hub.targets().empty());
}

TEST_F(HubClient, HungServerTimesOut)
{
    // One server answers the handshake and then never the request; the other accepts the
    // connection and never says a word.
    Latch latch;
    hub.on("/api/tv/status", [&](auto &, auto &res) {
        latch.arriveAndWait();
        reply(res, 200, "{}");
    });
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> kept;
    // The server lives on this thread, so its connections are accepted while await spins the event
    // loop. Nothing is ever written to them, which leaves the client stuck in its TLS handshake.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { kept << silent.nextPendingConnection(); });

    for (const QString &base :
        {hub.base(), QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort())}) {
        SCOPED_TRACE(base.toStdString());
        // 800 ms is far below the latch's 8 s, so the client must give up long before the handler
        // would answer. Both kinds of silence have to end in the same message.
        Client api(base, true, 800);
        QElapsedTimer t;
        t.start();
        auto r = await<TVStatus>([&](QObject *ctx, auto done) { return api->fetchStatus(ctx, done); });
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().kind, HubError::Kind::Transport);
        EXPECT_EQ(r.error().message(), "The request timed out.");
        // It waits out its own timeout first (a busy machine only lengthens that).
        EXPECT_GE(t.elapsed(), 700);
        EXPECT_FALSE(awaitProbe(*api.api, "/api/tv/status"));
    }
    // Frees handlers that are still waiting, which would otherwise sit out the rest of their 8 s.
    latch.release();
}

TEST_F(HubClient, TwoSlowFetchesAreInFlightTogether)
{
    // Each answer waits until both requests have reached the server: a client that sent
    // them one after the other would time out here.
    Latch latch;
    hub.on("/api/tv/tape/1", [&](auto &, auto &res) {
        latch.arriveAndWait(2);
        reply(res, 200, R"({"id":1})");
    });
    hub.on("/api/tv/tape/2", [&](auto &, auto &res) {
        latch.arriveAndWait(2);
        reply(res, 200, R"({"id":2})");
    });
    // The 3 s timeout has to stay below the latch's 8 s. If the requests went out one by one, the
    // first would wait alone and time out at 3 s, before the latch let it through.
    Client api(hub.base(), true, 3000);
    QObject context;
    std::optional<HubResult<Tape>> one, two;
    api->fetchTape(&context, 1, [&](HubResult<Tape> r) { one = r; });
    api->fetchTape(&context, 2, [&](HubResult<Tape> r) { two = r; });
    ASSERT_TRUE(spinUntil([&] { return one && two; }));
    latch.release();
    ASSERT_TRUE(one->ok()) << one->error().message().toStdString();
    ASSERT_TRUE(two->ok()) << two->error().message().toStdString();
    EXPECT_EQ(one->value().id, 1);
    EXPECT_EQ(two->value().id, 2);
}

TEST_F(HubClient, CancelEndsTheRequest)
{
    Latch latch;
    hub.on("/api/tv/status", [&](auto &, auto &res) {
        latch.arriveAndWait();
        reply(res, 200, "{}");
    });
    Client api(hub.base());
    QObject context;
    std::optional<HubResult<TVStatus>> fetched;
    std::optional<bool> probed;
    HubCall fetch = api->fetchStatus(&context, [&](HubResult<TVStatus> r) { fetched = r; });
    HubCall probe = api->probe(&context, "/api/tv/status", [&](bool ok) { probed = ok; });
    // Both requests must have reached their handlers before the cancels, or the test would cover
    // calls that were not yet sent, which is the separate case further down.
    ASSERT_TRUE(spinUntil([&] {
        std::lock_guard g(latch.m);
        return latch.arrived == 2;
    }));
    fetch.cancel();
    probe.cancel();
    // 3 s is shorter than the client's 5 s timeout and the latch's 8 s, so within this wait only
    // the cancels can end the two calls.
    ASSERT_TRUE(spinUntil([&] { return fetched && probed; }, 3000));
    latch.release();
    ASSERT_FALSE(fetched->ok());
    EXPECT_EQ(fetched->error().kind, HubError::Kind::Transport);
    // Timeouts and cancels share the Transport kind, so the text is what tells them apart.
    EXPECT_EQ(fetched->error().message(), "Operation canceled");
    EXPECT_FALSE(*probed);

    // A call cancelled before it is sent fails the same way, and the client stays usable.
    std::optional<HubResult<TVStatus>> early;
    api->fetchStatus(&context, [&](HubResult<TVStatus> r) { early = r; }).cancel();
    ASSERT_TRUE(spinUntil([&] { return early.has_value(); }));
    EXPECT_FALSE(early->ok());
    // The latch stays open once released, so this request is answered at once.
    auto again = await<TVStatus>([&](QObject *ctx, auto done) { return api->fetchStatus(ctx, done); });
    EXPECT_TRUE(again.ok());
}

TEST_F(HubClient, DestroyedContextAbortsAndNeverCallsBack)
{
    // The body trickles forever, so only an abort from the client ends the request.
    std::atomic<bool> clientGone{false};
    hub.on("/api/tv/status", [&](auto &, httplib::Response &res) {
        res.set_chunked_content_provider("application/octet-stream", [&](size_t, httplib::DataSink &sink) {
            std::this_thread::sleep_for(50ms);
            // A failed write is how the server learns that the client has closed the connection.
            // Returning false then ends the stream and frees the server thread.
            if (!sink.write(" ", 1)) {
                clientGone = true;
                return false;
            }
            return true;
        });
    });
    Client api(hub.base());
    bool called = false;
    {
        auto *context = new QObject;
        api->fetchStatus(context, [&](HubResult<TVStatus>) { called = true; });
        ASSERT_TRUE(spinUntil([&] { return !hub.targets().empty(); }));
        // At one byte every 50 ms, 200 ms puts the client in the middle of the body when its
        // context is deleted.
        spinFor(200);
        delete context;
    }
    EXPECT_TRUE(spinUntil([&] { return clientGone.load(); }, 5000));
    // Gives a callback that was already queued time to run, so that the check below would catch
    // it.
    spinFor(200);
    EXPECT_FALSE(called);
}

TEST_F(HubClient, UntrustedCertificateIsRefused)
{
    LoopbackServer stranger(LoopbackServer::Stranger);
    stranger.on("/api/tv/status", [](auto &, auto &res) { reply(res, 200, "{}"); });
    hub.on("/api/tv/status", [](auto &, auto &res) { reply(res, 200, "{}"); });

    Client trustsTestCA(stranger.base());
    auto r = await<TVStatus>([&](QObject *ctx, auto done) { return trustsTestCA->fetchStatus(ctx, done); });
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, HubError::Kind::Transport);
    // The wording comes from the TLS layer, so the test asks only that there is some.
    EXPECT_FALSE(r.error().message().isEmpty());
    EXPECT_FALSE(awaitProbe(*trustsTestCA.api, "/api/tv/status"));

    // Without the extra CA the system store alone doesn't know the test CA either.
    Client systemOnly(hub.base(), false);
    auto s = await<TVStatus>([&](QObject *ctx, auto done) { return systemOnly->fetchStatus(ctx, done); });
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().kind, HubError::Kind::Transport);
    // The refusal has to come during the handshake: no request, and so no path or query, may reach
    // a server the client doesn't trust.
    EXPECT_TRUE(stranger.targets().empty());
    EXPECT_TRUE(hub.targets().empty());
}

TEST_F(HubClient, CachedAnswerIsReusedOnlyAfterTheHubConfirmsIt)
{
    std::atomic<int> version{1};
    hub.on("/api/tv/tape/5", [&](const httplib::Request &req, httplib::Response &res) {
        const std::string etag = "\"v" + std::to_string(version.load()) + "\"";
        res.set_header("ETag", etag);
        res.set_header("Cache-Control", "max-age=3600");
        // A 304 carries no body, so the title the test then sees can only have come from the
        // client's cache.
        if (req.get_header_value("If-None-Match") == etag) {
            res.status = 304;
            return;
        }
        // The raw string ends right after "Version ", and the number and the closing quote and
        // brace are added to it, giving {"id":5,"title":"Version 1"}.
        reply(res, 200, R"({"id":5,"title":"Version )" + std::to_string(version.load()) + "\"}");
    });
    Client api(hub.base());
    auto fetch = [&] {
        auto r = await<Tape>([&](QObject *ctx, auto done) { return api->fetchTape(ctx, 5, done); });
        return r.ok() ? r.value().title : r.error().message();
    };
    EXPECT_EQ(fetch(), "Version 1");
    EXPECT_EQ(fetch(), "Version 1"); // confirmed by a 304
    version = 2;
    EXPECT_EQ(fetch(), "Version 2"); // fresh by its max-age, yet asked again
    // One entry per request, empty where the header was absent. The third still offers "v1", which
    // no longer matches "v2", so the hub sends the whole new record.
    const auto asked = hub.header("If-None-Match");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], "");
    EXPECT_EQ(asked[1], "\"v1\"");
    EXPECT_EQ(asked[2], "\"v1\"");
}

TEST_F(HubClient, NotModifiedWithNothingStoredIsAskedAgainWithoutValidators)
{
    Client api(hub.base());
    // The stored answer is evicted while the conditional request is in flight.
    const QString cacheDir = api.cache.path();
    hub.on("/api/tv/tape/5", [cacheDir](const httplib::Request &req, httplib::Response &res) {
        res.set_header("ETag", "\"v1\"");
        if (req.has_header("If-None-Match")) {
            // The files are removed before the 304 goes out, so by the time the client looks for
            // its stored answer it is gone.
            QDirIterator it(cacheDir, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                QFile::remove(it.next());
            res.status = 304;
            return;
        }
        reply(res, 200, R"({"id":5,"title":"Whole"})");
    });
    auto fetch = [&](qint64 id) {
        auto r = await<Tape>([&](QObject *ctx, auto done) { return api->fetchTape(ctx, id, done); });
        return r.ok() ? r.value().title : r.error().message();
    };
    EXPECT_EQ(fetch(5), "Whole");
    EXPECT_EQ(fetch(5), "Whole");
    // Two fetches made three requests: the first plain, the second with "v1", and a repeat without
    // it once the stored copy turned out to be missing.
    EXPECT_EQ(hub.header("If-None-Match"), (std::vector<std::string>{"", "\"v1\"", ""}));

    // A 304 to a request that carried no validator is retried once, then reported.
    hub.on("/api/tv/tape/6", [](const httplib::Request &, httplib::Response &res) { res.status = 304; });
    // Clears the record so that the count below covers tape 6 alone.
    hub.takeTargets();
    EXPECT_EQ(fetch(6), "The hub answered 304.");
    // One request and one retry. The limit keeps a hub that always answers 304 from being asked
    // forever.
    EXPECT_EQ(hub.takeTargets().size(), 2u);
}

TEST_F(HubClient, OnlyAnAnswerThatWasReadIsStored)
{
    std::atomic<bool> spoiled{false};
    hub.on("/api/tv/tapes", [&](const httplib::Request &req, httplib::Response &res) {
        // One flag switches both the validator and the body, so the cut-off JSON comes with a
        // validator of its own, "p2".
        const std::string etag = spoiled ? "\"p2\"" : "\"p1\"";
        res.set_header("ETag", etag);
        if (req.get_header_value("If-None-Match") == etag) {
            res.status = 304;
            return;
        }
        if (spoiled)
            reply(res, 200, R"({"total":1,"page":1,"items":[{"id":3,"title":)");
        else
            reply(res, 200, R"({"total":1,"page":1,"per_page":200,"items":[{"id":3,"title":"Kept"}]})");
    });
    Client api(hub.base());
    auto page = [&] {
        return await<TapePage>([&](QObject *ctx, auto done) {
            return api->fetchTapes(ctx, std::nullopt, std::nullopt, 1, 200, done);
        });
    };
    ASSERT_TRUE(page().ok());
    spoiled = true;
    // The second round is the telling one: had the first unreadable answer been stored, this
    // request would offer "p2" and get a 304.
    for (int i = 0; i < 2; ++i) {
        const auto r = page();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().message(), kUnreadableBody);
    }
    // The unreadable answer's validator was never kept, so the hub could not confirm it.
    EXPECT_EQ(hub.header("If-None-Match"), (std::vector<std::string>{"", "\"p1\"", "\"p1\""}));
    // With the hub gone, the page can come only from the cache. It must still be "Kept": the
    // unreadable answers neither replaced nor removed the good copy.
    hub.stop();
    const auto offline = page();
    ASSERT_TRUE(offline.ok());
    // A stored page counts as a success, so ok() alone doesn't show that it may be stale. Callers
    // have to look at unreachable() as well.
    EXPECT_TRUE(offline.unreachable());
    ASSERT_EQ(offline.value().items.size(), 1);
    EXPECT_EQ(offline.value().items[0].title, "Kept");
}

TEST_F(HubClient, UnreachableHubGivesTheStoredPageMarkedSo)
{
    hub.on("/api/tv/tapes", [](const httplib::Request &, httplib::Response &res) {
        res.set_header("ETag", "\"p1\"");
        reply(res, 200, R"({"total":1,"page":1,"per_page":200,"items":[{"id":3,"title":"Kept"}]})");
    });
    hub.on("/api/tv/tape/3", [](const httplib::Request &, httplib::Response &res) {
        res.set_header("ETag", "\"t3\"");
        reply(res, 200, R"({"id":3,"title":"Kept"})");
    });
    Client api(hub.base());
    auto page = [&] {
        return await<TapePage>([&](QObject *ctx, auto done) {
            return api->fetchTapes(ctx, std::nullopt, std::nullopt, 1, 200, done);
        });
    };
    auto tape
        = [&] { return await<Tape>([&](QObject *ctx, auto done) { return api->fetchTape(ctx, 3, done); }); };
    ASSERT_TRUE(page().ok());
    // The tape is fetched with an ETag too before the hub stops, so its failure at the end is not
    // for want of an earlier good answer.
    ASSERT_TRUE(tape().ok());
    EXPECT_FALSE(page().unreachable());
    hub.stop();
    const auto offline = page();
    ASSERT_TRUE(offline.ok());
    // Must stop the test here, because the next line reads through the value.
    ASSERT_TRUE(offline.unreachable());
    EXPECT_EQ(offline.unreachable()->kind, HubError::Kind::Transport);
    ASSERT_EQ(offline.value().items.size(), 1);
    EXPECT_EQ(offline.value().items[0].title, "Kept");
    // Only the page falls back; a single record reports the failure.
    EXPECT_FALSE(tape().ok());
}
