/*
 * Checks how the hub's news status becomes the ordered list of stations. Each table row goes
 * through a fresh NewsStatus into tunerStations, and the whole list is compared, so order counts
 * as much as content. A second table pins stationSortKey, the number behind that order, and the
 * last test reads a station's fields through Qt's meta-object system.
 */
#include "screens/news/tunerstations.h"

#include <QMetaProperty>

#include <gtest/gtest.h>
#include <limits>

namespace {

struct Case {
    const char *name;
    QString hlsURL;
    // Keyed by the channel number as text, so the map itself runs 100, 98, A; the expected 98, A,
    // 100 needs the numeric sort. Each value is written label first, then path.
    QMap<QString, StationChannel> channels;
    QList<TunerStation> expected;
};

const QString kNews = QStringLiteral("/live/news/index.m3u8");
TunerStation builtIn(const QString &path = kNews)
{
    return {"5", "5 O'Clock News", path};
}

} // namespace

TEST(TunerStations, ListAndOrder)
{
    // In the signed row the keys count as -1, 5, 5 and 6: 05 ties with the built-in station and
    // comes after it. Only a leading slash marks a path to keep; other non-empty text is treated
    // as a name and wrapped.
    const QList<Case> cases = {
        {"no channels: the built-in station alone", kNews, {}, {builtIn()}},
        {"bare name, empty label", kNews, {{"7", {"", "weather"}}},
            {builtIn(), {"7", "Channel 7", "/live/weather/index.m3u8"}}},
        {"empty path left out", kNews, {{"7", {"Weather", ""}}, {"8", {"Sports", "sports"}}},
            {builtIn(), {"8", "Sports", "/live/sports/index.m3u8"}}},
        {"a slash path is kept, an absolute URL is wrapped", kNews,
            {{"8", {"Harbour", "/cams/harbour.m3u8"}}, {"9", {"Far", "https://cdn.example/x.m3u8"}}},
            {builtIn(), {"8", "Harbour", "/cams/harbour.m3u8"},
                {"9", "Far", "/live/https://cdn.example/x.m3u8/index.m3u8"}}},
        {"a lower number becomes the first station", kNews, {{"2", {"Council", "council"}}},
            {{"2", "Council", "/live/council/index.m3u8"}, builtIn()}},
        {"non-numeric keys sort as 99", kNews, {{"A", {"", "a"}}, {"100", {"", "h"}}, {"98", {"", "n"}}},
            {builtIn(), {"98", "Channel 98", "/live/n/index.m3u8"}, {"A", "Channel A", "/live/a/index.m3u8"},
                {"100", "Channel 100", "/live/h/index.m3u8"}}},
        {"a channel numbered 5 follows the built-in one", kNews, {{"5", {"Echo", "echo"}}},
            {builtIn(), {"5", "Echo", "/live/echo/index.m3u8"}}},
        {"signed and zero-padded keys", kNews, {{"-1", {"", "m"}}, {"+6", {"", "p"}}, {"05", {"", "z"}}},
            {{"-1", "Channel -1", "/live/m/index.m3u8"}, builtIn(),
                {"05", "Channel 05", "/live/z/index.m3u8"}, {"+6", "Channel +6", "/live/p/index.m3u8"}}},
        {"the built-in path is taken as received", "news-feed", {}, {builtIn("news-feed")}},
        {"an empty hlsURL still gives the built-in station", "", {{"7", {"", "weather"}}},
            {builtIn(""), {"7", "Channel 7", "/live/weather/index.m3u8"}}},
    };
    for (const Case &c : cases) {
        NewsStatus news;
        news.hlsURL = c.hlsURL;
        news.channels = c.channels;
        EXPECT_EQ(tunerStations(news), c.expected) << c.name;
    }
}

TEST(TunerStations, SortKey)
{
    // Both ends of the range are still numbers, while one step beyond either gives 99 instead of
    // wrapping round or stopping at the limit.
    constexpr qint64 max = std::numeric_limits<qint64>::max(), min = std::numeric_limits<qint64>::min();
    const QList<std::pair<QString, qint64>> cases = {
        {"5", 5},
        {"+7", 7},
        {"-3", -3},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"", 99},
        {"+", 99},
        {"-", 99},
        {" 7", 99},
        {"7 ", 99},
        {"1e3", 99},
        {"7.0", 99},
        {"A", 99},
        {"++1", 99},
        {QString::fromUtf8("\u0663"), 99}, // an Arabic-Indic digit is not ASCII
        {"9223372036854775807", max},
        {"9223372036854775808", 99},
        {"-9223372036854775808", min},
        {"-9223372036854775809", 99},
        {"99999999999999999999", 99},
    };
    for (const auto &[number, key] : cases)
        EXPECT_EQ(stationSortKey(number), key) << number.toStdString();
}

// The strip and the news screen read a station's fields by these names.
TEST(TunerStations, FieldsReadByName)
{
    const TunerStation s{"7", "Channel 7", "/live/weather/index.m3u8"};
    // An unknown name gives index -1, an invalid property and thus an empty string, so a renamed
    // field fails the comparison as long as the sample values are not empty.
    const QMetaObject &mo = TunerStation::staticMetaObject;
    for (const auto &[name, value] : {std::pair{"number", s.number}, {"label", s.label}, {"path", s.path}})
        EXPECT_EQ(mo.property(mo.indexOfProperty(name)).readOnGadget(&s).toString(), value) << name;
}
