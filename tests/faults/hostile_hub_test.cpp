// A hostile hub, shaped by hand on loopback, through the real client: every body has a ceiling
// (refused while it is read, the memory let go), the news block comes back cut to what the
// screens can show, a busy hub's Retry-After is read, and redirects stop early and never lead
// from https to plain http.
#include "hub/hubapi.h"
#include "support/loopback_server.h"
#include "support/spin.h"
#include "support/testcerts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <malloc.h>
#include <optional>
#include <set>
#include <string>

namespace {

// The exact text expected whenever a body passes its ceiling, whichever request was made.
const QString kTooMuch = QStringLiteral("The hub sent more than this app can read.");

template <class T> using Fetch = HubCall (HubAPI::*)(QObject *, qint64, HubAPI::Done<T>);

// One request through a client of its own (nothing cached from another case).
struct Client {
    // Members are destroyed in reverse order, so the client is gone before the cache folder it was
    // given is removed.
    QTemporaryDir cache;
    std::unique_ptr<HubAPI> api;
    QObject context;

    explicit Client(const LoopbackServer &server, const QString &caFile = {})
    {
        HubSettings settings;
        settings.baseURL = QUrl(server.base());
        settings.caFile = caFile;
        HubOptions options;
        options.cacheDir = cache.path();
        api = std::make_unique<HubAPI>(settings, options);
    }

    // Turns a callback request into a blocking call by running the event loop until the answer
    // arrives. T appears only in the result, so callers have to name it.
    template <class T, class Start> HubResult<T> wait(Start start)
    {
        std::optional<HubResult<T>> out;
        start([&](HubResult<T> r) { out.emplace(std::move(r)); });
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a
        // timeout the test is marked failed and the caller still gets an error result to look at.
        EXPECT_TRUE(spinUntil([&] { return out.has_value(); }, 60000));
        return out ? std::move(*out) : HubResult<T>(HubError::transport(QStringLiteral("no answer")));
    }

    HubResult<TVStatus> status()
    {
        return wait<TVStatus>([&](auto done) { api->fetchStatus(&context, done); });
    }
    HubResult<TapePage> page()
    {
        return wait<TapePage>(
            [&](auto done) { api->fetchTapes(&context, std::nullopt, std::nullopt, 1, 200, done); });
    }
    HubResult<Tape> tape()
    {
        return wait<Tape>([&](auto done) { api->fetchTape(&context, 7, done); });
    }
    HubResult<TranscriptResult> transcript()
    {
        return wait<TranscriptResult>([&](auto done) { api->fetchTranscript(&context, 7, done); });
    }
};

// Resident memory of this process as Linux reports it. A line such as "VmRSS:   51234 kB" loses
// its six-character label, is trimmed to "51234 kB" and yields 51234. The result is 0 when the
// file or the line is absent.
qint64 residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// A body of `size` bytes of JSON-looking filler, sent as it is asked for; a size of -1 never ends.
void serveFiller(LoopbackServer &server, qint64 size, bool promiseLength)
{
    // Captures by value, since the handler runs on the server's threads after serveFiller has
    // returned. A size of -1 must not be combined with promiseLength, as the cast to size_t would
    // announce an enormous length.
    server.answer([=](const httplib::Request &, httplib::Response &res) {
        auto provider = [size](size_t offset, httplib::DataSink &sink) {
            static const std::string chunk = "[" + std::string(1 << 20, ' ') + "]";
            // Reached by the chunked form, where done() sends the closing chunk that tells the
            // client the body is complete.
            if (size >= 0 && qint64(offset) >= size) {
                sink.done();
                return true;
            }
            // A chunk is 1 MiB plus the two brackets, 1,048,578 bytes. A 3 MiB body therefore
            // takes two whole chunks and a last piece of 1,048,572, cut so that the total never
            // passes the size.
            const size_t n = size < 0 ? chunk.size() : std::min<size_t>(chunk.size(), size_t(size) - offset);
            // A failed write returns false and cancels the response, which is how an endless body
            // stops once the client hangs up.
            return sink.write(chunk.data(), n);
        };
        if (promiseLength)
            res.set_content_provider(size_t(size), "application/octet-stream",
                [provider](
                    size_t offset, size_t, httplib::DataSink &sink) { return provider(offset, sink); });
        else
            res.set_chunked_content_provider("application/octet-stream", provider);
    });
}

} // namespace

// Each case asks through a fresh client, expects the same refusal, then watches the process shrink
// back. The bodies cover an announced length, no length at all, and sizes just 1 MiB past a
// ceiling.
TEST(HostileHub, EveryBodyHasACeilingAndTheMemoryIsLetGo)
{
    constexpr qint64 MiB = hublimits::kMiB;
    LoopbackServer server;
    struct Case {
        const char *name;
        qint64 size; // -1: chunked without end
        bool promiseLength; // Content-Length announced up front
        std::function<QString(Client &)> ask;
    } cases[] = {
        {"status promising 10 GB", 10240 * MiB, true, [](Client &c) { return c.status().error().message(); }},
        {"status chunked without end", -1, false, [](Client &c) { return c.status().error().message(); }},
        {"page just past 16 MB", hublimits::kPage + MiB, false,
            [](Client &c) { return c.page().error().message(); }},
        {"tape record chunked without end", -1, false, [](Client &c) { return c.tape().error().message(); }},
        {"transcript just past 64 MB", hublimits::kTranscript + MiB, false,
            [](Client &c) { return c.transcript().error().message(); }},
    };
    // A tiny answer for the warm-up request, so that it does not draw the filler.
    server.on("/warm",
        [](const httplib::Request &, httplib::Response &res) { res.set_content("{}", "text/plain"); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serveFiller(server, c.size, c.promiseLength);
        Client client(server);
        // The client's first request sets up its connection and TLS store; measure after it.
        bool warm = false;
        // The outcome is ignored, because the request is made for the setup it causes and not for
        // its answer.
        client.api->probe(&client.context, QStringLiteral("/warm"), [&](bool) { warm = true; });
        ASSERT_TRUE(spinUntil([&] { return warm; }, 30000));
        const qint64 before = residentKiB();
        EXPECT_EQ(c.ask(client), kTooMuch);
        // What was read goes with the request: the process comes back to within a tenth of
        // what it was (the ceilings let in 8 to 64 MB first).
        qint64 after = 0;
        // Polled because memory may be let go some time after the error is reported. With 80,000
        // KiB before, up to 88,000 passes. The condition stores each reading in after, so a
        // failure prints the last one.
        EXPECT_TRUE(spinUntil([&] { return (after = residentKiB()) <= before * 11 / 10; }, 20000))
            << before << " KiB before, " << after << " KiB after";
    }
}

TEST(HostileHub, BodiesUnderTheirCeilingStillArrive)
{
    LoopbackServer server;
    // A transcript of 40 MB is a long meeting, not an attack.
    const std::string words(40 * hublimits::kMiB, 'a');
    server.answer([&](const httplib::Request &, httplib::Response &res) {
        res.set_content(R"({"status":"done","words":1,"text":")" + words + "\"}", "application/octet-stream");
    });
    Client client(server);
    const auto r = client.transcript();
    ASSERT_TRUE(r.ok()) << qPrintable(r.error().message());
    // The text is plain ASCII, so each byte becomes one QChar and the two sizes can be compared
    // directly.
    EXPECT_EQ(r.value().text.size(), qsizetype(words.size()));
}

// Each case puts one oversized part in the news block and checks what is left of it; the last
// sends an ordinary block, to show that cutting leaves small values alone.
TEST(HostileHub, NewsBlockComesBackCutToWhatTheScreensShow)
{
    LoopbackServer server;
    // Builds a JSON object keyed by station number. For n = 2 the keys come out as "2" then "1",
    // with a comma before every entry but the first.
    auto channels = [](int n, const std::string &label) {
        std::string s = "{";
        for (int i = n; i >= 1; --i) // highest first: the reader must find the lowest
            s += (i == n ? "\"" : ",\"") + std::to_string(i) + R"(":{"label":")" + label
                + R"(","path":"/live/c/index.m3u8"})";
        return s + "}";
    };
    // Builds a JSON array of n equal strings; n = 2 with "A" gives ["A","A"].
    auto lines = [](int n, const std::string &line) {
        std::string s = "[";
        for (int i = 0; i < n; ++i)
            s += (i ? ",\"" : "\"") + line + "\"";
        return s + "]";
    };
    const std::string mega(1 << 20, 'x');
    // A grapheme of three code points repeated: the cut must fall between them.
    std::string accented;
    // Each letter takes five bytes in UTF-8 (one for the e, two for each mark), so the loop ends
    // at 1,048,580 bytes, always on a whole letter.
    while (accented.size() < (1 << 20))
        accented += "e\xCC\x81\xCC\xA7";
    struct Case {
        const char *name;
        std::string news;
        std::function<void(const NewsStatus &)> check;
    } cases[] = {
        {"100,000 stations", R"({"channels":)" + channels(100000, "Cam") + "}",
            [](const NewsStatus &n) {
                // ASSERT leaves the check here on a wrong size, so firstKey is not called on an
                // empty map.
                ASSERT_EQ(n.channels.size(), newslimits::kChannels);
                EXPECT_EQ(n.channels.firstKey(), "1");
                // Together with the size and the first key, this pins down which stations survive:
                // under a limit of 3 they would be 1, 2 and 3, although the highest numbers were
                // sent first.
                EXPECT_TRUE(n.channels.contains(QString::number(newslimits::kChannels)));
            }},
        {"a station name of 1 MB", R"({"channels":)" + channels(3, mega) + "}",
            [](const NewsStatus &n) {
                ASSERT_EQ(n.channels.size(), 3);
                EXPECT_LE(n.channels.first().label.size(), newslimits::kStationLabel);
            }},
        {"a title of 1 MB", R"({"program_title":")" + mega + R"(","program_note":")" + accented + "\"}",
            [](const NewsStatus &n) {
                EXPECT_LE(n.programTitle.size(), newslimits::kText);
                // The cut is marked with a single ellipsis character, which counts towards the
                // limit checked above.
                EXPECT_TRUE(n.programTitle.endsWith(QChar(0x2026)));
                EXPECT_LE(n.programNote.size(), newslimits::kText);
                // whole graphemes only: what precedes the ellipsis is the accented letter repeated
                const QString kept = n.programNote.chopped(1);
                // Each of the three code points is one UTF-16 unit, so a length that is not a
                // multiple of three would mean a letter was split.
                EXPECT_EQ(kept.size() % 3, 0);
                EXPECT_EQ(kept, QString::fromUtf8("e\xCC\x81\xCC\xA7").repeated(kept.size() / 3));
            }},
        {"a ticker of one 1 MB line", R"({"ticker":)" + lines(1, mega) + "}",
            [](const NewsStatus &n) {
                ASSERT_EQ(n.ticker.size(), 1);
                EXPECT_LE(n.ticker.first().size(), newslimits::kTickerLine);
            }},
        {"a ticker of 100,000 lines", R"({"ticker":)" + lines(100000, "Line") + "}",
            [](const NewsStatus &n) {
                EXPECT_EQ(n.ticker.size(), newslimits::kTickerLines);
                EXPECT_EQ(n.ticker.first(), "Line");
            }},
        {"an ordinary block stays whole",
            R"({"program_title":"Evening","ticker":["A","B"],"channels":)" + channels(2, "Cam") + "}",
            [](const NewsStatus &n) {
                EXPECT_EQ(n.programTitle, "Evening");
                EXPECT_EQ(n.ticker, QStringList({"A", "B"}));
                EXPECT_EQ(n.channels.size(), 2);
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string body = R"({"news":)" + c.news + "}";
        // Takes its own copy of body, which is local to this round of the loop while the handler
        // belongs to the server outside it.
        server.answer([body](const httplib::Request &, httplib::Response &res) {
            res.set_content(body, "application/octet-stream");
        });
        Client client(server);
        const auto r = client.status();
        ASSERT_TRUE(r.ok()) << qPrintable(r.error().message());
        // An ASSERT that fails inside check leaves that function alone, so the remaining cases
        // still run.
        c.check(r.value().news);
    }
}

TEST(HostileHub, RetryAfterOfABusyHubIsRead)
{
    LoopbackServer server;
    // The date is fixed once, before any case runs, so the wait read from it shrinks as time
    // passes: read 5 seconds later, it is about 115. The range of 100 to 120 leaves room for that
    // on a slow machine.
    const std::string soon
        = QDateTime::currentDateTimeUtc().addSecs(120).toString(Qt::RFC2822Date).toStdString();
    struct Case {
        const char *name;
        int code;
        std::string retryAfter; // empty: no header
        // Equal bounds demand an exact value, and two empty ones mean that no wait may be reported
        // at all.
        std::optional<int> atLeast, atMost;
    } cases[] = {
        {"429 for an hour is capped", 429, "3600", kRetryAfterCapSeconds, kRetryAfterCapSeconds},
        {"503 for seven seconds", 503, "7", 7, 7},
        {"503 until a date", 503, soon, 100, 120},
        {"429 with nonsense", 429, "soon", std::nullopt, std::nullopt},
        {"500 says nothing of waiting", 500, "30", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.answer([c](const httplib::Request &, httplib::Response &res) {
            res.status = c.code;
            if (!c.retryAfter.empty())
                res.set_header("Retry-After", c.retryAfter);
            res.set_content("{}", "application/json");
        });
        Client client(server);
        const auto r = client.status();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().code, c.code);
        if (!c.atLeast) {
            EXPECT_FALSE(r.error().retryAfter.has_value());
            // Skips the checks below, which dereference bounds this case does not have.
            continue;
        }
        ASSERT_TRUE(r.error().retryAfter.has_value());
        EXPECT_GE(*r.error().retryAfter, *c.atLeast);
        EXPECT_LE(*r.error().retryAfter, *c.atMost);
    }
}

TEST(HostileHub, RedirectsStopAfterFive)
{
    LoopbackServer server;
    server.answer([](const httplib::Request &req, httplib::Response &res) {
        res.status = 302;
        // Adding a letter at each hop keeps the addresses distinct, so the client has to stop by
        // counting and not by noticing a loop.
        res.set_header("Location", req.path + "x"); // a new address every time
    });
    Client client(server);
    const auto r = client.status();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message(), "The hub answered 302.");
    // Five redirects followed: six addresses asked (Qt asks one again when the server closed
    // the kept-alive connection it chose, so some may come twice).
    const std::vector<std::string> targets = server.targets();
    // The set folds repeated requests into one, leaving the first address plus one for each
    // redirect followed.
    EXPECT_EQ(
        std::set<std::string>(targets.begin(), targets.end()).size(), size_t(1 + hublimits::kRedirects));
    // Allows every address to be asked twice at most: with five redirects, 2 * 6 = 12 requests.
    EXPECT_LE(targets.size(), size_t(2 * (1 + hublimits::kRedirects)));
}

TEST(HostileHub, NoRedirectFromHttpsToPlainHttp)
{
    LoopbackServer plain;
    // A valid status, so a client that did follow the redirect would succeed and fail the test
    // visibly.
    plain.answer([](const httplib::Request &, httplib::Response &res) {
        res.set_content(R"({"reelhaven":{"tapes":1}})", "application/json");
    });
    LoopbackServer secure(LoopbackServer::Https);
    const std::string to = plain.base().toStdString() + "/api/tv/status";
    secure.answer([to](const httplib::Request &, httplib::Response &res) {
        res.status = 302;
        res.set_header("Location", to);
    });
    // The client is given the test CA, so the TLS connection itself works and the redirect is what
    // remains to be refused.
    Client client(secure, TestCerts::get().caFile);
    const auto r = client.status();
    EXPECT_FALSE(r.ok());
    // One request got through over https, which shows that the failure came after the handshake
    // and that the client did not retry.
    EXPECT_EQ(secure.targets().size(), 1u);
    EXPECT_TRUE(plain.targets().empty()) << "the client followed the hub to plain http";
}

int main(int argc, char **argv)
{
    // The heap as the application sets it up at start (bootstrap), which the memory cases measure.
    mallopt(M_ARENA_MAX, 2);
    // With glibc, blocks of this size and above are mapped separately and go back to the system
    // when freed. Setting the value also turns off its automatic growth, which would otherwise
    // keep large freed buffers in the heap and upset the resident memory figures.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The event loop that spinUntil turns, and Qt's networking, need an application object to
    // exist before any test runs.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
