// The tower watch after a failed player: the back-off's steps, and the watch dropping the player
// and asking after the stream again (a loopback hub whose live playlist always answers).
#include "hub/hubapi.h"
#include "screens/news/quick/towerwatch.h"
#include "support/loopback_server.h"
#include "support/spin.h"

#include <QCoreApplication>
#include <algorithm>
#include <gtest/gtest.h>

TEST(PlayerBackOff, AtLeastASecondDoublingWithJitterUpToAMinute)
{
    struct Case {
        int failures;
        int lowest, highest; // ms, over every random draw
    } cases[] = {
        {0, 1000, 1500},
        {1, 1000, 1500},
        {2, 2000, 3000},
        {3, 4000, 6000},
        {6, 32000, 48000},
        {7, 60000, 90000},
        {50, 60000, 90000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failures);
        EXPECT_EQ(TowerWatch::retryDelayMs(c.failures, 0.0), c.lowest);
        EXPECT_EQ(TowerWatch::retryDelayMs(c.failures, 1.0), c.highest);
        const int mid = TowerWatch::retryDelayMs(c.failures, 0.5);
        EXPECT_GT(mid, c.lowest);
        EXPECT_LT(mid, c.highest);
    }
}

TEST(PlayerBackOff, AFailedPlayerIsDroppedAndTheStreamAskedAfterAgain)
{
    LoopbackServer hub;
    hub.answer([](const httplib::Request &req, httplib::Response &res) {
        res.set_content(req.path == "/api/tv/status" ? "{}" : "#EXTM3U\n", "application/json");
    });
    Settings s;
    s.hub.baseURL = QUrl(hub.base());
    Settings::setCurrent(s);

    Store store(nullptr);
    TowerWatch watch;
    watch.setStore(&store);
    int probes = 0;
    QObject::connect(&watch, &TowerWatch::probed, [&] { ++probes; });
    watch.setActive(true);
    ASSERT_TRUE(spinUntil([&] { return watch.hasPlayer(); }, 30000));
    EXPECT_EQ(probes, 1);

    watch.playerFailed();
    EXPECT_FALSE(watch.hasPlayer());
    EXPECT_FALSE(watch.isLive());
    EXPECT_TRUE(watch.checking());
    // After the back-off (not the six-second cycle) the stream is asked after and played again.
    ASSERT_TRUE(spinUntil([&] { return watch.hasPlayer(); }, 30000));
    EXPECT_EQ(probes, 2);
    const auto asked = hub.targets();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/live/news/index.m3u8"), 2);
    watch.setActive(false);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
