// The user's settings file as the settings screen writes it, read back by the one settings
// reader: lines kept, keys replaced or removed, unsafe text refused, and the order of the sources.
#include "hub/settings.h"
#include "hub/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test runs on a throwaway folder tree: the fixture points the XDG variables at it before
// asking for the user file's path, so user and operator files both resolve inside it. Tests place
// text with put() or settingsfile::write, then check the raw bytes with read() or the parsed
// result with load() or refused(). The last two parse the files afresh at each call, so a test can
// rewrite a file or variable and load again.
QString read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

// ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a failed
// open ends put() but not the test that called it.
void put(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

struct Homes : ::testing::Test {
    QTemporaryDir dir;
    QString user, op;
    void SetUp() override
    {
        // Must come before userFile() below, whose result depends on this variable.
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/home").toUtf8());
        qputenv("XDG_CONFIG_DIRS", (dir.path() + "/etc").toUtf8());
        // Variables inherited from the developer's shell would override the files under test.
        for (const char *v : {"QUILLBAY_HUB", "QUILLBAY_CONTRAST", "QUILLBAY_MARKET", "QUILLBAY_MARKET_LOCK",
                 "QUILLBAY_CA_FILE"})
            qunsetenv(v);
        user = Settings::userFile();
        op = dir.path() + "/etc/quillbay/quillbaytv.conf";
    }
    Settings load(const Settings::CommandLine &given = {})
    {
        auto got = Settings::load(given);
        // An error is recorded as a test failure and default settings are returned, so the calling
        // test runs on to its other checks.
        if (const SettingError *err = std::get_if<SettingError>(&got))
            ADD_FAILURE() << err->message.toStdString();
        return std::get_if<Settings>(&got) ? std::get<Settings>(got) : Settings{};
    }
    // The message of the error the files give.
    QString refused()
    {
        auto got = Settings::load();
        EXPECT_TRUE(std::holds_alternative<SettingError>(got));
        return std::holds_alternative<SettingError>(got) ? std::get<SettingError>(got).message : QString();
    }
};

TEST_F(Homes, WritesIntoAFileThatIsNotThereYet)
{
    EXPECT_EQ(user, dir.path() + "/home/quillbay/quillbaytv.conf");
    // The result of write tests false on success and true on refusal.
    EXPECT_FALSE(settingsfile::write(user, {{"hub", QStringLiteral("https://hub.example.org")}}));
    EXPECT_EQ(read(user), "hub=https://hub.example.org\n");
    EXPECT_TRUE(load().hub.hubChosen);
}

TEST_F(Homes, KeepsEveryOtherLineAndSetsEachLineOfTheKey)
{
    // The key stands twice, once with blanks around the equals sign. Both lines are rewritten in
    // place as contrast=high, while motion, which has no line yet, is appended at the end.
    put(user, "# the clerk's note\n[section]\ncontrast = normal\nlanguage=fr\ncontrast=normal\n; end\n");
    EXPECT_FALSE(settingsfile::write(
        user, {{"contrast", QStringLiteral("high")}, {"motion", QStringLiteral("reduced")}}));
    EXPECT_EQ(read(user),
        "# the clerk's note\n[section]\ncontrast=high\nlanguage=fr\ncontrast=high\n; end\nmotion=reduced\n");
    // A change without a value removes the key's line instead of leaving an empty one.
    EXPECT_FALSE(settingsfile::write(user, {{"language", std::nullopt}}));
    EXPECT_EQ(
        read(user), "# the clerk's note\n[section]\ncontrast=high\ncontrast=high\n; end\nmotion=reduced\n");
    // Nothing is left beside it.
    EXPECT_EQ(QDir(QFileInfo(user).absolutePath()).entryList(QDir::Files), QStringList{"quillbaytv.conf"});
}

TEST_F(Homes, RefusesWhatWouldBreakTheLines)
{
    put(user, "hub=https://a.example.org\n");
    // The first value would smuggle in a second line, settings-pin=. The bad keys would read back
    // as another key, a comment or no key at all.
    const QList<settingsfile::Change> bad[] = {
        {{"hub", QStringLiteral("https://b.example.org\nsettings-pin=")}},
        {{"hub", QStringLiteral("x\r")}},
        {{"a=b", QStringLiteral("1")}},
        {{"#hub", QStringLiteral("1")}},
        {{"", QStringLiteral("1")}},
        {{" hub", QStringLiteral("1")}},
    };
    for (const auto &changes : bad) {
        EXPECT_TRUE(settingsfile::write(user, changes)) << changes.first().first.toStdString();
        // A refused change leaves the file exactly as it was.
        EXPECT_EQ(read(user), "hub=https://a.example.org\n");
    }
}

TEST_F(Homes, TheUserFileWinsOverTheOperatorsAndLosesToTheCommandLine)
{
    put(op, "contrast=normal\nmarket=quillbay-wa\n");
    ASSERT_FALSE(settingsfile::write(user, {{"contrast", QStringLiteral("high")}}));
    Settings s = load();
    EXPECT_TRUE(s.viewer.highContrast);
    EXPECT_EQ(s.origin.value("contrast"), user);
    EXPECT_EQ(s.origin.value("market"), op);
    EXPECT_EQ(s.hub.market, "quillbay-wa");
    // The user file still says high here, so normal can only come from the command line.
    s = load({{"contrast", "normal"}});
    EXPECT_FALSE(s.viewer.highContrast);
    EXPECT_EQ(s.origin.value("contrast"), "--contrast");
    qputenv("QUILLBAY_CONTRAST", "normal");
    // Loaded without a command line, so the variable is weighed against the user file's high and
    // wins.
    EXPECT_EQ(load().origin.value("contrast"), "QUILLBAY_CONTRAST");
    qunsetenv("QUILLBAY_CONTRAST");
}

TEST_F(Homes, NoHubAnywhereIsTheFirstStart)
{
    EXPECT_FALSE(load().hub.hubChosen);
    put(op, "hub=https://hub.example.org\n");
    EXPECT_TRUE(load().hub.hubChosen);
}

TEST_F(Homes, ThePinComesFromTheOperatorsFileAlone)
{
    put(user, "settings-pin=1111\n");
    // A pin in the user's file is ignored without an error, since load() would fail the test on
    // one.
    EXPECT_EQ(load().settingsPin, "");
    put(op, "settings-pin=2468\n");
    EXPECT_EQ(load().settingsPin, "2468");
    put(op, "settings-pin=24 68\n");
    EXPECT_TRUE(refused().contains("digits"));
}

TEST_F(Homes, AMarketLockNeedsItsMarket)
{
    put(user, "market-lock=on\n");
    // The message has to name the missing key.
    EXPECT_TRUE(refused().contains("market="));
    put(user, "market-lock=on\nmarket=quillbay-wa\n");
    const HubSettings s = load().hub;
    EXPECT_TRUE(s.marketLock);
    EXPECT_EQ(s.market, "quillbay-wa");
    // The market is present this time, so the refusal comes from the value maybe.
    put(user, "market-lock=maybe\nmarket=quillbay-wa\n");
    EXPECT_FALSE(refused().isEmpty());
}

} // namespace
