// The tower watch against the real demo hub on loopback, its tower driven by the control endpoint.
#include "hub/hubapi.h"
#include "screens/news/quick/towerwatch.h"
#include "state/store.h"
#include "support/spin.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One hub process serves all the tests here, so what a test changes in it lasts until a reset.
// HubEnvironment creates and deletes it.
QProcess *g_hub = nullptr;
QString g_base;

// Posts to the hub and runs the event loop until the reply is in, so a test's next step finds the
// command answered. The watch's own timers and replies run on meanwhile.
QByteArray control(const QString &path, const QByteArray &body = {})
{
    // Made on the first call, by which time main has created the application object that
    // networking needs.
    static QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(g_base + path));
    req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *r = nam.post(req, body);
    spinUntil([r] { return r->isFinished(); }, 10000);
    const QByteArray out = r->readAll();
    EXPECT_EQ(r->error(), QNetworkReply::NoError) << path.toStdString() << out.toStdString();
    r->deleteLater();
    return out;
}

class HubEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_hub = new QProcess;
        g_hub->setProgram(QStringLiteral(QUILLBAY_BIN "/quillbay-hub"));
        // Port 0 lets the system choose a free port; the real one is known only from the URL the
        // hub prints.
        g_hub->setArguments({QStringLiteral("--port"), QStringLiteral("0")});
        g_hub->setProcessChannelMode(QProcess::SeparateChannels);
        // Log output is kept off standard output, whose first line is read as the URL.
        g_hub->setStandardErrorFile(QProcess::nullDevice());
        g_hub->start();
        ASSERT_TRUE(g_hub->waitForStarted(5000));
        ASSERT_TRUE(spinUntil([] { return g_hub->canReadLine(); }, 60000)) << "the hub printed no URL";
        g_base = QString::fromUtf8(g_hub->readLine()).trimmed();
        // The watch is never handed the address directly, so this has to be current before a
        // fixture builds one.
        Settings s;
        s.hub.baseURL = QUrl(g_base);
        Settings::setCurrent(s);
    }
    void TearDown() override
    {
        // Asks the hub to quit and allows five seconds; deleting a QProcess that still runs kills
        // it.
        g_hub->terminate();
        g_hub->waitForFinished(5000);
        delete g_hub;
    }
};

class TowerWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        control("/demo/reset");
        // Dark for an hour, far longer than a test takes, so the tower goes live only when a test
        // says so.
        control("/demo/tower/dark?seconds=3600");
        store = std::make_unique<Store>(nullptr);
        watch = std::make_unique<TowerWatch>();
        // Shortens the pause between rounds, so that the fixed waits below span several of them.
        watch->setSleepMs(300);
        watch->setStore(store.get());
    }
    void TearDown() override
    {
        // The watch was given the store's raw pointer, so it goes first. The member order below
        // gives the same order on destruction.
        watch.reset();
        control("/demo/reset");
    }
    QString url(const QString &path) const { return g_base + path; }
    bool settled()
    {
        return spinUntil([this] { return !watch->checking(); });
    }

    std::unique_ptr<Store> store;
    std::unique_ptr<TowerWatch> watch;
};

} // namespace

TEST_F(TowerWatchTest, FollowsTheTowerAndFeedsTheStore)
{
    EXPECT_TRUE(watch->checking());
    EXPECT_EQ(watch->stations().size(), 1); // the Store's initial status has no channels
    watch->setActive(true);
    EXPECT_TRUE(watch->checking());
    ASSERT_TRUE(settled());
    EXPECT_FALSE(watch->isLive());
    EXPECT_FALSE(watch->hasPlayer());
    // The first status fetch reaches the Store, and with it the hub's channels.
    ASSERT_TRUE(spinUntil([this] { return watch->stations().size() == 3; }));
    EXPECT_FALSE(store->status().news.nextBroadcast.isEmpty());

    control("/demo/tower/live");
    ASSERT_TRUE(spinUntil([this] { return watch->isLive() && watch->hasPlayer(); }));
    EXPECT_EQ(watch->playerUrl(), QUrl(url("/live/news/index.m3u8")));
    EXPECT_FALSE(watch->checking());

    control("/demo/tower/dark?seconds=3600");
    ASSERT_TRUE(spinUntil([this] { return !watch->isLive(); }));
    EXPECT_FALSE(watch->hasPlayer());

    // A failing status fetch keeps the status the Store had, silently.
    control("/demo/news", R"({"tagline":"first"})");
    ASSERT_TRUE(spinUntil([this] { return store->status().news.tagline == "first"; }));
    // The fault has to be in place before the second tagline is posted, or a fetch in between
    // could carry it into the Store.
    control("/demo/fault?path=/api/tv/status&status=500");
    control("/demo/news", R"({"tagline":"second"})");
    spinFor(1500);
    EXPECT_EQ(store->status().news.tagline, "first");
    EXPECT_FALSE(store->lastError().has_value());
    control("/demo/fault/clear");
    // Nothing restarts the watch here: it must have kept fetching through the failures to pick
    // this up.
    ASSERT_TRUE(spinUntil([this] { return store->status().news.tagline == "second"; }));
}

TEST_F(TowerWatchTest, PickingAStation)
{
    control("/demo/channel?name=weather&live=1");
    watch->setActive(true);
    ASSERT_TRUE(spinUntil([this] { return watch->stations().size() == 3 && !watch->checking(); }));
    const TunerStation news = watch->currentStation();
    EXPECT_EQ(news.number, "5");

    int restarts = 0;
    // Adds one only when checking turns on, so the end of a check is not counted.
    QObject::connect(watch.get(), &TowerWatch::checkingChanged, [&] { restarts += watch->checking(); });
    // Number and label differ, but the path alone decides whether this is another station, so the
    // current one stays as it was.
    watch->pick(TunerStation{"99", "Same path, other name", news.path});
    spinFor(800);
    EXPECT_EQ(restarts, 0) << "the same path is no change";
    EXPECT_EQ(watch->currentStation(), news);

    const TunerStation weather = watch->stations().at(1);
    ASSERT_EQ(weather.path, "/live/weather/index.m3u8");
    // Holds back only the first playlist answer, for a second; the wait for the player below spans
    // it.
    control("/demo/fault?path=/live/weather/index.m3u8&delay_ms=1000&times=1");
    watch->pick(weather);
    EXPECT_TRUE(watch->checking()) << "checking at once";
    EXPECT_FALSE(watch->isLive());
    EXPECT_EQ(watch->currentStation(), weather);
    ASSERT_TRUE(spinUntil([this] { return watch->hasPlayer(); }));
    EXPECT_EQ(watch->playerUrl(), QUrl(url("/live/weather/index.m3u8")));

    // Back to the dark news station: the weather player goes at once.
    watch->pick(news);
    // No event loop runs between pick() and this line, so the old player must be dropped inside
    // the call itself.
    EXPECT_FALSE(watch->hasPlayer());
    ASSERT_TRUE(settled());
    EXPECT_FALSE(watch->isLive());
}

TEST_F(TowerWatchTest, DefaultStationFollowsTheStatus)
{
    control("/demo/tower/live");
    watch->setActive(true);
    ASSERT_TRUE(spinUntil([this] { return watch->hasPlayer(); }));
    // The hub moves the built-in stream: the watch restarts on the new path and its player follows.
    control("/demo/news", R"({"hls_url":"/live/harbor-cam/index.m3u8"})");
    ASSERT_TRUE(spinUntil([this] { return watch->playerUrl() == QUrl(url("/live/harbor-cam/index.m3u8")); }));
    EXPECT_EQ(watch->currentStation().path, "/live/harbor-cam/index.m3u8");

    // A channel numbered below 5 becomes the default station.
    control("/demo/news", R"({"channels":{"2":{"label":"Council","path":"weather"}}})");
    // 2 sorts before the built-in 5, and since no station was picked the watch follows the head of
    // the list.
    ASSERT_TRUE(spinUntil([this] { return watch->currentStation().number == "2"; }));
}

TEST_F(TowerWatchTest, NoPlayerOnceInactiveOrGone)
{
    control("/demo/tower/live");
    watch->setActive(true);
    ASSERT_TRUE(spinUntil([this] { return watch->hasPlayer(); }));
    watch->setActive(false);
    EXPECT_FALSE(watch->hasPlayer());
    int probes = 0;
    // Connected after the watch was switched off, so a single probe counted here means that
    // polling went on.
    QObject::connect(watch.get(), &TowerWatch::probed, [&] { ++probes; });
    spinFor(1500);
    EXPECT_EQ(probes, 0);
    EXPECT_FALSE(watch->hasPlayer());

    // Gone while a probe is still out: its answer must land nowhere.
    control("/demo/fault?path=/live/news/index.m3u8&delay_ms=1500&times=1");
    watch->setActive(true);
    // Long enough for the probe to go out, and far short of its 1500 ms delay.
    spinFor(200);
    watch.reset();
    // The answer is due about 1300 ms from here, so it arrives while the loop still runs and the
    // watch is gone. TearDown then resets an empty pointer, which does nothing.
    spinFor(2500);
}

TEST_F(TowerWatchTest, UnresolvablePathStaysOnTheCard)
{
    control("/demo/channel?name=weather&live=1");
    watch->setActive(true);
    ASSERT_TRUE(settled());
    // A path that resolves to nothing probes false and never makes a player.
    watch->pick(TunerStation{"8", "Broken", "http://[::1"});
    // The host's bracket is never closed, so the address cannot be parsed; the check must still
    // come to an end.
    ASSERT_TRUE(settled());
    EXPECT_FALSE(watch->isLive());
    EXPECT_FALSE(watch->hasPlayer());
}

int main(int argc, char **argv)
{
    // Has to exist before the environment starts its process and the tests spin the event loop.
    // GoogleTest takes ownership of the environment added below.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new HubEnvironment);
    return RUN_ALL_TESTS();
}
