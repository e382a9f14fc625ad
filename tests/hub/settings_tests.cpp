// The settings: where they come from, which values are refused and how the error names its source.
#include "hub/settings.h"
#include "support/testcerts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Clearing at both ends means a test neither inherits settings nor leaves any behind. It must be
// constructed before the first load in a test.
struct Env {
    // Each test starts with no environment settings and no config files.
    Env() { clear(); }
    // This also runs when a fatal assertion returns early from the test, so a failed test does not
    // upset the next one.
    ~Env() { clear(); }
    static void clear()
    {
        // A variable that a test sets but this list lacks would carry over into later tests, so a
        // new setting needs its variable added here.
        for (const char *v : {"QUILLBAY_HUB", "QUILLBAY_CA_FILE", "QUILLBAY_OVERSCAN", "QUILLBAY_CEC",
                 "QUILLBAY_CEC_STANDBY", "QUILLBAY_CONTRAST", "QUILLBAY_MOTION", "QUILLBAY_LANGUAGE",
                 "QUILLBAY_CAPTIONS", "QUILLBAY_MARKET", "QUILLBAY_MARKET_LOCK"})
            qunsetenv(v);
        QFile::remove(configFile());
        QFile::remove(systemFile());
    }
    // On Linux this location follows XDG_CONFIG_HOME, which main points at a temporary folder
    // before any test runs. Without that, clear() would delete the real configuration of whoever
    // runs the tests.
    static QString configFile()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + "/quillbay/quillbaytv.conf";
    }
    // The operator's file: the first of $XDG_CONFIG_DIRS (the test's own, see test_main).
    static QString systemFile()
    {
        return qEnvironmentVariable("XDG_CONFIG_DIRS").split(':').first() + "/quillbay/quillbaytv.conf";
    }
    // WriteOnly truncates, so each call replaces the earlier text instead of adding to it. The
    // file is flushed and closed when f goes out of scope, before the caller loads it. A failed
    // ASSERT leaves this function but not the test that called it.
    static void writeConfig(const QByteArray &text, const QString &path = configFile())
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

// The settings read with these arguments (the settings' options among them).
Settings ok(const QStringList &args)
{
    // load() returns either the settings or the error. On an error the message is recorded as a
    // failure and default settings are returned, so the calling test goes on.
    auto r = Settings::load(Settings::commandLineIn(args));
    if (auto *err = std::get_if<SettingError>(&r))
        ADD_FAILURE() << err->message.toStdString();
    return std::get_if<Settings>(&r) ? std::get<Settings>(r) : Settings{};
}

// The reverse of ok(): success is the failure here. The alternative is tested before std::get,
// which would throw if settings were held.
SettingError error(const QStringList &args)
{
    auto r = Settings::load(Settings::commandLineIn(args));
    EXPECT_TRUE(std::holds_alternative<SettingError>(r)) << args.join(' ').toStdString();
    return std::holds_alternative<SettingError>(r) ? std::get<SettingError>(r) : SettingError{};
}

QString refused(const QStringList &args)
{
    return error(args).message;
}

} // namespace

TEST(Settings, DefaultIsTheDemoHub)
{
    Env env;
    const HubSettings s = ok({}).hub;
    EXPECT_EQ(s.baseURL, QUrl("http://127.0.0.1:8742"));
    EXPECT_EQ(s.baseURL, HubSettings::defaultBaseURL());
    EXPECT_TRUE(s.caFile.isEmpty());
}

TEST(Settings, CommandLineBeatsEnvironmentBeatsFile)
{
    Env env;
    // The comment line and the spaces around the equals sign are part of the test: both must be
    // tolerated.
    env.writeConfig("# hub for the living room\nhub = https://file.example.org\n");
    EXPECT_EQ(ok({}).hub.baseURL, QUrl("https://file.example.org"));
    // The file stays in place while the variable is set, and the variable stays while the options
    // are given, so each step really overrides a lower source.
    qputenv("QUILLBAY_HUB", "https://env.example.org");
    EXPECT_EQ(ok({}).hub.baseURL, QUrl("https://env.example.org"));
    EXPECT_EQ(ok({"quillbaytv", "--hub", "https://cli.example.org:9443"}).hub.baseURL,
        QUrl("https://cli.example.org:9443"));
    // Both spellings of an option are read, with a space and with an equals sign. The trailing
    // slash is dropped, so the address equals the one without it.
    EXPECT_EQ(
        ok({"quillbaytv", "--hub=https://cli.example.org/"}).hub.baseURL, QUrl("https://cli.example.org"));
}

TEST(Settings, OperatorFileThenUserFileKeyByKey)
{
    Env env;
    const QString ca = TestCerts::get().caFile;
    env.writeConfig(
        "hub=https://operator.example.org\nca_file=" + ca.toUtf8() + "\noverscan=3\n", Env::systemFile());
    Settings s = ok({});
    EXPECT_EQ(s.hub.baseURL, QUrl("https://operator.example.org"));
    EXPECT_EQ(s.hub.caFile, ca);
    EXPECT_EQ(s.viewer.overscan, 3);

    // A section header does not hide the keys below it. The operator's file is still there with
    // its three keys, so the two files are merged here.
    env.writeConfig("[Television]\nhub=https://user.example.org\n");
    s = ok({});
    EXPECT_EQ(s.hub.baseURL, QUrl("https://user.example.org"));
    EXPECT_EQ(s.hub.caFile, ca); // the keys the user's file leaves out stay the operator's
    EXPECT_EQ(s.viewer.overscan, 3);
    qputenv("QUILLBAY_OVERSCAN", "1.5");
    EXPECT_EQ(ok({}).viewer.overscan, 1.5);
    // Zero is a value and not "unset": it beats both the 1.5 of the environment and the 3 of the
    // operator's file.
    EXPECT_EQ(ok({"quillbaytv", "--overscan", "0"}).viewer.overscan, 0);
    // The variable has to go before the next step, as it would take precedence over the bad value
    // in the file.
    qunsetenv("QUILLBAY_OVERSCAN");

    // A bad value in the operator's file is told with that file's name, and its line.
    env.writeConfig("# the operator's\n\noverscan=30\n", Env::systemFile());
    const SettingError err = error({});
    EXPECT_TRUE(err.message.contains("overscan= in " + Env::systemFile())) << err.message.toStdString();
    EXPECT_EQ(err.source, SettingError::Source::File);
    EXPECT_EQ(err.name, "overscan");
    EXPECT_EQ(err.file, Env::systemFile());
    EXPECT_EQ(err.line, 3);
}

TEST(Settings, OverscanIsAPercentageFromZeroToTen)
{
    Env env;
    EXPECT_EQ(ok({}).viewer.overscan, 0);
    // One percent sign and surrounding spaces are accepted: "5%" reads as 5 and " 10 " as 10,
    // which also shows that the upper limit is included.
    const std::pair<const char *, double> good[] = {{"0", 0}, {"2.5", 2.5}, {"5%", 5}, {" 10 ", 10}};
    for (const auto &[text, percent] : good)
        EXPECT_EQ(ok({"x", "--overscan", text}).viewer.overscan, percent) << text;
    // "nan" and "inf" can parse as floating-point numbers, so parsing alone is not enough to
    // refuse them. "%" has nothing left once its sign is taken off.
    for (const char *bad : {"-1", "10.5", "five", "nan", "inf", "", "%"}) {
        SCOPED_TRACE(bad);
        const QString msg = refused({"x", "--overscan", bad});
        EXPECT_TRUE(msg.contains("--overscan")) << msg.toStdString();
        EXPECT_TRUE(msg.contains("from 0 to 10")) << msg.toStdString();
    }
}

TEST(Settings, AddressesAreCheckedAndTheMessageNamesTheSetting)
{
    Env env;
    for (const char *good : {"https://hub.example.org", "http://127.0.0.1:8742", "http://localhost:9000",
             "http://[::1]:8742", "http://127.0.0.53"}) {
        // load() is called directly with its map, which is keyed by the option's name without the
        // dashes.
        EXPECT_TRUE(std::holds_alternative<Settings>(Settings::load({{"hub", good}}))) << good;
    }
    // The second text is a word the message must contain. A private network address is not
    // loopback, so it needs https too. An address without a scheme or without a host is not
    // absolute, and a query is refused with the same word as a path.
    struct Case {
        const char *url;
        const char *says;
    } cases[] = {
        {"http://hub.example.org", "https"},
        {"http://192.168.1.20:8742", "https"},
        {"ftp://hub.example.org", "https"},
        {"hub.example.org", "absolute"},
        {"https://", "absolute"},
        {"https://hub.example.org/tv", "path"},
        {"https://hub.example.org?x=1", "path"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        const QString msg = refused({"x", "--hub", c.url});
        EXPECT_TRUE(msg.contains("--hub")) << msg.toStdString();
        EXPECT_TRUE(msg.contains(c.says)) << msg.toStdString();
    }
    qputenv("QUILLBAY_HUB", "http://hub.example.org");
    EXPECT_TRUE(refused({}).contains("QUILLBAY_HUB"));
    // The environment beats the file, so with the variable still set the message would name it
    // instead of the file's key.
    qunsetenv("QUILLBAY_HUB");
    env.writeConfig("hub=http://hub.example.org\n");
    const QString fromFile = refused({});
    EXPECT_TRUE(fromFile.contains("hub=")) << fromFile.toStdString();
    EXPECT_TRUE(fromFile.contains(Env::configFile())) << fromFile.toStdString();
}

TEST(Settings, CAFileMustHoldACertificate)
{
    Env env;
    const QString ca = TestCerts::get().caFile;
    EXPECT_EQ(ok({"x", "--ca-file", ca}).hub.caFile, ca);
    qputenv("QUILLBAY_CA_FILE", ca.toLocal8Bit());
    EXPECT_EQ(ok({}).hub.caFile, ca);
    qunsetenv("QUILLBAY_CA_FILE");

    const QString missing = refused({"x", "--ca-file", "/nonexistent/ca.pem"});
    EXPECT_TRUE(missing.contains("--ca-file")) << missing.toStdString();
    // A private key is a readable PEM file without a certificate, so this shows that the contents
    // are checked and not just that the file exists.
    const QString notACert = refused({"x", "--ca-file", TestCerts::get().host.key});
    EXPECT_TRUE(notACert.contains("no certificate")) << notACert.toStdString();
}

// Each setting of two words: its default, either word from a file (any case, spaced), the
// environment over the file, the command line over both, and a third word refused by name.
TEST(Settings, WordSettings)
{
    // The member pointer lets one loop read a different bool for each row. The set word is the one
    // that makes the flag true, whichever way the default goes: cec is true by default, contrast
    // is false.
    const struct {
        const char *key, *env, *set, *unset;
        bool ViewerSettings::*flag;
        bool byDefault;
    } cases[] = {
        {"captions", "QUILLBAY_CAPTIONS", "on", "off", &ViewerSettings::captions, false},
        {"cec", "QUILLBAY_CEC", "on", "off", &ViewerSettings::cec, true},
        {"cec-standby", "QUILLBAY_CEC_STANDBY", "pause", "off", &ViewerSettings::cecStandbyPauses, true},
        {"contrast", "QUILLBAY_CONTRAST", "high", "normal", &ViewerSettings::highContrast, false},
        {"motion", "QUILLBAY_MOTION", "reduced", "full", &ViewerSettings::reducedMotion, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // Constructed inside the loop so that each row starts from nothing and cleans up after
        // itself.
        Env env;
        const QByteArray key(c.key), set(c.set), unset(c.unset);
        const QString option = QStringLiteral("--") + QLatin1String(c.key);
        EXPECT_EQ(ok({}).viewer.*c.flag, c.byDefault);
        // The upper-case word and the spaces around the equals sign must read the same as the
        // plain form.
        env.writeConfig(key + " = " + set.toUpper() + "\n");
        EXPECT_TRUE(ok({}).viewer.*c.flag);
        env.writeConfig(key + "=" + unset + "\n");
        EXPECT_FALSE(ok({}).viewer.*c.flag);
        env.writeConfig(key + "=" + set + "\n");
        // The file says the opposite of the variable here, and the option then says the opposite
        // of the variable, so each result can come from one source alone.
        qputenv(c.env, unset);
        EXPECT_FALSE(ok({}).viewer.*c.flag);
        EXPECT_TRUE(ok({"quillbaytv", option, c.set}).viewer.*c.flag);
        // Removed so that the bad word written next is what decides the setting.
        qunsetenv(c.env);

        env.writeConfig(key + "=maybe\n");
        const QString message = refused({});
        EXPECT_TRUE(message.contains(key + "= in ")) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("must be ")) && message.contains(QLatin1String(c.set))
            && message.contains(QLatin1String(c.unset)))
            << message.toStdString();
    }
}

TEST(Settings, LanguageIsOneOfTheTranslationsOrTheSystems)
{
    Env env;
    qunsetenv("QUILLBAY_LANGUAGE");
    EXPECT_EQ(ok({}).viewer.language, QString()); // the system's
    // A bare language gets a default country, es becoming es_ES, while a country that is given is
    // kept. Case does not matter, and a hyphen is turned into an underscore.
    const struct {
        const char *value, *language;
    } cases[] = {
        {"es", "es_ES"},
        {"fr", "fr_FR"},
        {"en", "en_US"},
        {"FR", "fr_FR"},
        {"es_MX", "es_MX"},
        {"fr-CA", "fr_CA"},
        {" es ", "es_ES"},
    };
    for (const auto &c : cases) {
        env.writeConfig(QByteArray("language=") + c.value + "\n");
        EXPECT_EQ(ok({}).viewer.language, QString::fromLatin1(c.language)) << c.value;
    }
    // The file still holds " es " from the last case of the loop, so fr can come from the variable
    // alone.
    qputenv("QUILLBAY_LANGUAGE", "fr");
    EXPECT_EQ(ok({}).viewer.language, QStringLiteral("fr_FR")); // the environment over the file
    EXPECT_EQ(ok({"quillbaytv", "--language", "es"}).viewer.language, QStringLiteral("es_ES"));
    qunsetenv("QUILLBAY_LANGUAGE");
    // The refused values are a language without a translation, words that are no language code, a
    // country left empty, the C locale, and a good locale with an encoding behind it.
    for (const char *bad : {"de", "klingon", "e", "es_", "C", "es_ES.UTF-8"}) {
        env.writeConfig(QByteArray("language=") + bad + "\n");
        const QString message = refused({});
        EXPECT_TRUE(message.contains("language= in ")) << bad << message.toStdString();
        EXPECT_TRUE(message.contains("must be en, es or fr")) << message.toStdString();
    }
}

// Every setting of the command line's option table is read under its option, variable and file
// key, and a value it can't use is told as coming from there.
TEST(Settings, TheOptionTableNamesEverySource)
{
    // The included header holds one QUILLBAY_OPTION line per option. The macro turns each into a
    // row with three of its five arguments, so an option added to the table is tested without a
    // change here.
    const struct {
        const char *option, *env, *key;
    } table[] = {
#define QUILLBAY_OPTION(name, value, environment, key, help) {name, environment, key},
#include "app/commandline_options.h"
#undef QUILLBAY_OPTION
    };
    int settings = 0;
    for (const auto &row : table) {
        if (*row.env == '\0')
            continue; // the command line's own
        ++settings;
        SCOPED_TRACE(row.option);
        Env env;
        // One value serves all rows, so it must be unusable for every setting: a new setting that
        // accepts free text would fail this test.
        const QString bad = QStringLiteral("%bad%");
        SettingError err = error({QStringLiteral("--") + QLatin1String(row.option), bad});
        EXPECT_EQ(err.source, SettingError::Source::CommandLine);
        EXPECT_EQ(err.name, QStringLiteral("--") + QLatin1String(row.option));
        EXPECT_TRUE(err.message.contains(err.name)) << err.message.toStdString();

        qputenv(row.env, bad.toLatin1());
        err = error({});
        EXPECT_EQ(err.source, SettingError::Source::Environment);
        EXPECT_EQ(err.name, QLatin1String(row.env));
        // Each source is removed before the next lower one is tried, or the error would name the
        // wrong one.
        qunsetenv(row.env);

        env.writeConfig(QByteArray("# set by hand\n") + row.key + "=" + bad.toLatin1() + "\n");
        err = error({});
        EXPECT_EQ(err.source, SettingError::Source::File);
        EXPECT_EQ(err.name, QLatin1String(row.key));
        EXPECT_EQ(err.file, Env::configFile());
        EXPECT_EQ(err.line, 2);
    }
    // Without this, a table with no settings in it would pass by testing nothing.
    EXPECT_GT(settings, 0);
}
