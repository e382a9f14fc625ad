// The hub settings: where they come from, which addresses are refused and why.
#include "hub/settings.h"
#include "support/testcerts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

struct Env {
    // Each test starts with no environment settings and no config file.
    Env()
    {
        qunsetenv("QUILLBAY_HUB");
        qunsetenv("QUILLBAY_CA_FILE");
        QFile::remove(configFile());
    }
    ~Env()
    {
        qunsetenv("QUILLBAY_HUB");
        qunsetenv("QUILLBAY_CA_FILE");
        QFile::remove(configFile());
    }
    static QString configFile()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
             + "/quillbay/quillbaytv.conf";
    }
    static void writeConfig(const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(configFile()).path());
        QFile f(configFile());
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
