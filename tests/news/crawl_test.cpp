#include "screens/news/crawl.h"

#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_EQ(characterCount(QString::fromUtf8("e\u0301t\u00e9")), 3); // a combining accent joins its letter
    EXPECT_EQ(characterCount(QString::fromUtf8("\U0001F1FA\U0001F1F8!")), 2); // a flag is one
}

TEST(Crawl, Period)
{
    const QList<std::pair<qsizetype, double>> cases = {
        {0, 24},
        {9, 24},
        {264, 24},
        {270, 270 / 11.0},
        {550, 50},
    };
    for (const auto &[n, p] : cases)
        EXPECT_DOUBLE_EQ(crawlPeriod(n), p) << n;
    // The empty-ticker station line with an ordinary host crawls at the floor.
    const QString line = tickerText({}, "127.0.0.1");
    EXPECT_LT(characterCount(line), 264);
    EXPECT_DOUBLE_EQ(crawlPeriod(characterCount(line)), 24);
}

TEST(Crawl, ReferenceDate)
{
    EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(978307200000), 0);
    EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(978307200000 + 1500), 1.5);
}

// The stream of copies moves left at 2w / P whatever the text's width, wraps by exactly one copy
// (so the picture is the same either side of a wrap), and the copies always cover the band.
TEST(Crawl, StreamMovesSteadilyAndWrapsByOneCopy)
{
    const double w = 1920;
    const double p = crawlPeriod(550); // 50 s: 76.8 points a second
    const double t0 = secondsSinceReferenceDate(1'800'000'000'000);
    for (const double unit : {300.0, 1919.0, 1920.0, 6500.0, 30000.0}) {
        const double copyTime = unit * p / (2 * w);
        const double step = copyTime / 97;
        double last = crawlOffset(w, p, unit, t0);
        for (double t = t0 + step; t < t0 + 2.5 * copyTime; t += step) {
            const double x = crawlOffset(w, p, unit, t);
            ASSERT_LE(x, 0) << unit;
            ASSERT_GT(x, -unit) << unit;
            // Between frames the stream moved 76.8 points a second, modulo one copy.
            const double moved = std::fmod(last - x + unit, unit);
            ASSERT_NEAR(moved, 76.8 * step, 1e-3) << unit << " at " << t;
            // No blank band: the copies drawn reach past the right edge.
            ASSERT_GE(x + crawlCopies(w, unit) * unit, w) << unit;
            last = x;
        }
        EXPECT_NEAR(crawlOffset(w, p, unit, t0 + copyTime), crawlOffset(w, p, unit, t0), 1e-3);
    }
}

// A text three band widths long: its end enters the band (the old motion stopped at 2w), and the
// next copy's start follows it on screen.
TEST(Crawl, TheEndOfALongTextCrossesTheBand)
{
    const double w = 1920, unit = 3 * w + 100, p = crawlPeriod(338);
    bool endSeen = false, seamSeen = false;
    for (double t = 0; t < unit * p / (2 * w); t += 0.1) {
        const double end = crawlOffset(w, p, unit, t) + unit; // the first copy's last point
        endSeen |= end > 0 && end < w;
        seamSeen |= end > 0 && end < w / 2;
    }
    EXPECT_TRUE(endSeen);
    EXPECT_TRUE(seamSeen);
}

// Reduced motion: still between steps, one jump per step at half the crawl's speed, so over a
// pass the text still moves on.
TEST(Crawl, SteppedCrawlHoldsStillBetweenSteps)
{
    const double w = 1920, unit = 5000, p = crawlPeriod(338);
    const double t0
        = std::floor(secondsSinceReferenceDate(1'800'000'000'000) / kTickerStepSeconds) * kTickerStepSeconds;
    const double first = steppedCrawlOffset(w, p, unit, t0);
    for (double dt = 0; dt < kTickerStepSeconds; dt += 0.25)
        ASSERT_EQ(steppedCrawlOffset(w, p, unit, t0 + dt), first) << dt;
    const double jump
        = std::fmod(first - steppedCrawlOffset(w, p, unit, t0 + kTickerStepSeconds) + unit, unit);
    EXPECT_NEAR(jump, kTickerStepSeconds * w / p, 1e-6); // half of 2w / P points a second
    EXPECT_EQ(steppedCrawlOffset(w, p, unit, std::nan("")), 0);
}

TEST(Crawl, OddInputsStayStill)
{
    EXPECT_EQ(crawlOffset(1920, 0, 500, 10), 0);
    EXPECT_EQ(crawlOffset(1920, 24, 0, 10), 0);
    EXPECT_EQ(crawlOffset(0, 24, 500, 10), 0);
    EXPECT_EQ(crawlOffset(1920, 24, 500, std::nan("")), 0);
    // Before 2001 the stream still moves leftwards.
    EXPECT_GT(crawlOffset(1920, 24, 500, -1.0), crawlOffset(1920, 24, 500, -0.9));
    EXPECT_EQ(crawlCopies(1920, 0), 0);
    EXPECT_EQ(crawlCopies(1920, 1920), 2);
    EXPECT_EQ(crawlCopies(1920, 1919), 3);
    EXPECT_EQ(crawlCopies(0, 100), 1);
}
