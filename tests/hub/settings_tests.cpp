// The hub settings: where they come from, which addresses are refused and why.
#include "hub/settings.h"
#include "support/testcerts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

struct Env {
    // Each test starts with no environment settings and no config files.
    Env() { clear(); }
    ~Env() { clear(); }
    static void clear()
    {
        for (const char *v : {"QUILLBAY_HUB", "QUILLBAY_CA_FILE", "QUILLBAY_OVERSCAN"})
            qunsetenv(v);
        QFile::remove(configFile());
        QFile::remove(systemFile());
    }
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
    static void writeConfig(const QByteArray &text, const QString &path = configFile())
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

HubSettings ok(const QStringList &args)
{
    auto r = HubSettings::load(args);
    if (auto *err = std::get_if<QString>(&r))
        ADD_FAILURE() << err->toStdString();
    return std::get_if<HubSettings>(&r) ? std::get<HubSettings>(r) : HubSettings{};
}

QString refused(const QStringList &args)
{
    auto r = HubSettings::load(args);
    EXPECT_TRUE(std::holds_alternative<QString>(r)) << args.join(' ').toStdString();
    return std::holds_alternative<QString>(r) ? std::get<QString>(r) : QString();
}

} // namespace

TEST(HubSettings, DefaultIsTheDemoHub)
{
    Env env;
    const HubSettings s = ok({});
    EXPECT_EQ(s.baseURL, QUrl("http://127.0.0.1:8742"));
    EXPECT_EQ(s.baseURL, HubSettings::defaultBaseURL());
    EXPECT_TRUE(s.caFile.isEmpty());
}

TEST(HubSettings, CommandLineBeatsEnvironmentBeatsFile)
{
    Env env;
    env.writeConfig("# hub for the living room\nhub = https://file.example.org\n");
    EXPECT_EQ(ok({}).baseURL, QUrl("https://file.example.org"));
    qputenv("QUILLBAY_HUB", "https://env.example.org");
    EXPECT_EQ(ok({}).baseURL, QUrl("https://env.example.org"));
    EXPECT_EQ(ok({"quillbaytv", "--hub", "https://cli.example.org:9443"}).baseURL,
              QUrl("https://cli.example.org:9443"));
    EXPECT_EQ(ok({"quillbaytv", "--hub=https://cli.example.org/"}).baseURL, QUrl("https://cli.example.org"));
}

TEST(HubSettings, OperatorFileThenUserFileKeyByKey)
{
    Env env;
    const QString ca = TestCerts::get().caFile;
    env.writeConfig("hub=https://operator.example.org\nca_file=" + ca.toUtf8() + "\noverscan=3\n", Env::systemFile());
    HubSettings s = ok({});
    EXPECT_EQ(s.baseURL, QUrl("https://operator.example.org"));
    EXPECT_EQ(s.caFile, ca);
    EXPECT_EQ(s.overscan, 3);

    env.writeConfig("[Television]\nhub=https://user.example.org\n");
    s = ok({});
    EXPECT_EQ(s.baseURL, QUrl("https://user.example.org"));
    EXPECT_EQ(s.caFile, ca);   // the keys the user's file leaves out stay the operator's
    EXPECT_EQ(s.overscan, 3);
    qputenv("QUILLBAY_OVERSCAN", "1.5");
    EXPECT_EQ(ok({}).overscan, 1.5);
    EXPECT_EQ(ok({"quillbaytv", "--overscan", "0"}).overscan, 0);
    qunsetenv("QUILLBAY_OVERSCAN");

    // A bad value in the operator's file is told with that file's name.
    env.writeConfig("overscan=30\n", Env::systemFile());
    const QString msg = refused({});
    EXPECT_TRUE(msg.contains("overscan= in " + Env::systemFile())) << msg.toStdString();
}

TEST(HubSettings, OverscanIsAPercentageFromZeroToTen)
{
    Env env;
    EXPECT_EQ(ok({}).overscan, 0);
    const std::pair<const char *, double> good[] = {{"0", 0}, {"2.5", 2.5}, {"5%", 5}, {" 10 ", 10}};
    for (const auto &[text, percent] : good)
        EXPECT_EQ(ok({"x", "--overscan", text}).overscan, percent) << text;
    for (const char *bad : {"-1", "10.5", "five", "nan", "inf", "", "%"}) {
        SCOPED_TRACE(bad);
        const QString msg = refused({"x", "--overscan", bad});
        EXPECT_TRUE(msg.contains("--overscan")) << msg.toStdString();
        EXPECT_TRUE(msg.contains("from 0 to 10")) << msg.toStdString();
    }
}

TEST(HubSettings, AddressesAreCheckedAndTheMessageNamesTheSetting)
{
    Env env;
    for (const char *good : {"https://hub.example.org", "http://127.0.0.1:8742", "http://localhost:9000",
                             "http://[::1]:8742", "http://127.0.0.53"}) {
        EXPECT_TRUE(std::holds_alternative<HubSettings>(HubSettings::load({"x", "--hub", good}))) << good;
    }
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
    qunsetenv("QUILLBAY_HUB");
    env.writeConfig("hub=http://hub.example.org\n");
    const QString fromFile = refused({});
    EXPECT_TRUE(fromFile.contains("hub=")) << fromFile.toStdString();
    EXPECT_TRUE(fromFile.contains(Env::configFile())) << fromFile.toStdString();
}

TEST(HubSettings, CAFileMustHoldACertificate)
{
    Env env;
    const QString ca = TestCerts::get().caFile;
    EXPECT_EQ(ok({"x", "--ca-file", ca}).caFile, ca);
    qputenv("QUILLBAY_CA_FILE", ca.toLocal8Bit());
    EXPECT_EQ(ok({}).caFile, ca);
    qunsetenv("QUILLBAY_CA_FILE");

    const QString missing = refused({"x", "--ca-file", "/nonexistent/ca.pem"});
    EXPECT_TRUE(missing.contains("--ca-file")) << missing.toStdString();
    const QString notACert = refused({"x", "--ca-file", TestCerts::get().host.key});
    EXPECT_TRUE(notACert.contains("no certificate")) << notACert.toStdString();
}

TEST(HubSettings, CaptionsAreOffUnlessTurnedOn)
{
    Env env;
    qunsetenv("QUILLBAY_CAPTIONS");
    EXPECT_FALSE(ok({}).captions);
    env.writeConfig("captions = ON\n");
    EXPECT_TRUE(ok({}).captions);
    qputenv("QUILLBAY_CAPTIONS", "off");
    EXPECT_FALSE(ok({}).captions);
    qunsetenv("QUILLBAY_CAPTIONS");
    env.writeConfig("captions=yes\n");
    const QString message = refused({});
    EXPECT_TRUE(message.contains("captions= in ")) << message.toStdString();
    EXPECT_TRUE(message.contains("must be on or off")) << message.toStdString();
}

TEST(HubSettings, CecIsOnUnlessTurnedOff)
{
    Env env;
    qunsetenv("QUILLBAY_CEC");
    EXPECT_TRUE(ok({}).cec);
    env.writeConfig("cec = off\n");
    EXPECT_FALSE(ok({}).cec);
    env.writeConfig("cec=ON\n");
    EXPECT_TRUE(ok({}).cec);
    qputenv("QUILLBAY_CEC", "off");
    EXPECT_FALSE(ok({}).cec);
    EXPECT_TRUE(ok({"quillbaytv", "--cec", "on"}).cec);
    qunsetenv("QUILLBAY_CEC");
    env.writeConfig("cec=maybe\n");
    const QString message = refused({});
    EXPECT_TRUE(message.contains("cec= in ")) << message.toStdString();
    EXPECT_TRUE(message.contains("must be on or off")) << message.toStdString();
}

TEST(HubSettings, ContrastAndMotionAreWords)
{
    Env env;
    qunsetenv("QUILLBAY_CONTRAST");
    qunsetenv("QUILLBAY_MOTION");
    EXPECT_FALSE(ok({}).highContrast);
    EXPECT_FALSE(ok({}).reducedMotion);
    env.writeConfig("contrast = High\nmotion=reduced\n");
    EXPECT_TRUE(ok({}).highContrast);
    EXPECT_TRUE(ok({}).reducedMotion);
    EXPECT_FALSE(ok({"quillbaytv", "--contrast", "normal", "--motion", "full"}).highContrast);
    qputenv("QUILLBAY_MOTION", "full");
    EXPECT_FALSE(ok({}).reducedMotion);
    qunsetenv("QUILLBAY_MOTION");
    env.writeConfig("contrast=max\n");
    const QString message = refused({});
    EXPECT_TRUE(message.contains("contrast= in ")) << message.toStdString();
    EXPECT_TRUE(message.contains("must be normal or high")) << message.toStdString();
}

TEST(HubSettings, LanguageIsOneOfTheTranslationsOrTheSystems)
{
    Env env;
    qunsetenv("QUILLBAY_LANGUAGE");
    EXPECT_EQ(ok({}).language, QString());   // the system's
    const struct { const char *value, *language; } cases[] = {
        {"es", "es_ES"}, {"fr", "fr_FR"}, {"en", "en_US"}, {"FR", "fr_FR"}, {"es_MX", "es_MX"},
        {"fr-CA", "fr_CA"}, {" es ", "es_ES"},
    };
    for (const auto &c : cases) {
        env.writeConfig(QByteArray("language=") + c.value + "\n");
        EXPECT_EQ(ok({}).language, QString::fromLatin1(c.language)) << c.value;
    }
    qputenv("QUILLBAY_LANGUAGE", "fr");
    EXPECT_EQ(ok({}).language, QStringLiteral("fr_FR"));   // the environment over the file
    EXPECT_EQ(ok({"quillbaytv", "--language", "es"}).language, QStringLiteral("es_ES"));
    qunsetenv("QUILLBAY_LANGUAGE");
    for (const char *bad : {"de", "klingon", "e", "es_", "C", "es_ES.UTF-8"}) {
        env.writeConfig(QByteArray("language=") + bad + "\n");
        const QString message = refused({});
        EXPECT_TRUE(message.contains("language= in ")) << bad << message.toStdString();
        EXPECT_TRUE(message.contains("must be en, es or fr")) << message.toStdString();
    }
}
