#include "screens/news/crawl.h"

#include <gtest/gtest.h>

TEST(Crawl, TickerText)
{
    EXPECT_EQ(tickerText({}, "hub.example.org"),
              QString::fromUtf8("THIS IS THE 5 O'CLOCK NEWS · QUILLBAY TELEVISION · HUB.EXAMPLE.ORG"));
    const QString two = tickerText({"A", "B"}, "ignored");
    EXPECT_EQ(two, QString::fromUtf8("A   ·   B"));
    EXPECT_EQ(characterCount(two), 9);
    EXPECT_EQ(tickerText({"only"}, "h"), "only");
}

TEST(Crawl, CharacterCount)
{
    EXPECT_EQ(characterCount(""), 0);
    EXPECT_EQ(characterCount(QString::fromUtf8("e\u0301t\u00e9")), 3);   // a combining accent joins its letter
    EXPECT_EQ(characterCount(QString::fromUtf8("\U0001F1FA\U0001F1F8!")), 2);   // a flag is one
}

TEST(Crawl, Period)
{
    const QList<std::pair<qsizetype, double>> cases = {
        {0, 24}, {9, 24}, {264, 24}, {270, 270 / 11.0}, {550, 50},
    };
    for (const auto &[n, p] : cases)
        EXPECT_DOUBLE_EQ(crawlPeriod(n), p) << n;
    // The empty-ticker station line with an ordinary host crawls at the floor.
    const QString line = tickerText({}, "127.0.0.1");
    EXPECT_LT(characterCount(line), 264);
    EXPECT_DOUBLE_EQ(crawlPeriod(characterCount(line)), 24);
}

TEST(Crawl, OffsetFollowsTheClock)
{
    EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(978307200000), 0);
    EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(978307200000 + 1500), 1.5);

    const double w = 1920, p = 50;
    struct { double t, x; } cases[] = {
        {0, w}, {12.5, w / 2}, {25, 0}, {37.5, -w / 2}, {50, w}, {50 * 1000 + 25, 0},
        {-25, 0}, {-12.5, -w / 2},   // before 2001 the text still moves right to left
    };
    for (const auto &c : cases)
        EXPECT_NEAR(crawlOffset(w, p, c.t), c.x, 1e-6) << c.t;

    // 550 characters on a 1920 band: 76.8 points a second, leftwards.
    const double t0 = secondsSinceReferenceDate(1'800'000'000'000);
    EXPECT_NEAR(crawlOffset(w, crawlPeriod(550), t0) - crawlOffset(w, crawlPeriod(550), t0 + 1), 76.8, 1e-6);
    // The edge stays inside [-w, w] whatever the time.
    for (double t = 780'000'000; t < 780'000'100; t += 0.37) {
        const double x = crawlOffset(w, 24, t);
        EXPECT_LE(x, w);
        EXPECT_GT(x, -w);
    }
}
