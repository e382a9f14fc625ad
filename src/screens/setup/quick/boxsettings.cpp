// A change is written first and then read back through HubSettings::load, the one reader of
// the settings: what the screen shows is what the next start would use. A value the reader
// refuses puts the file's old line back.
#include "boxsettings.h"

#include "app/hubinfo.h"
#include "hub/settings.h"
#include "hub/settingsfile.h"
#include "state/store.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include <unistd.h>

namespace {

QStringList g_arguments;

// The value the user's file has for key now, if any.
std::optional<QString> userValue(const QString &key)
{
    QFile f(HubSettings::userFile());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    std::optional<QString> found;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed() == key)
            found = line.mid(eq + 1).trimmed();
    }
    return found;
}

const QStringList kKeys = {QStringLiteral("hub"), QStringLiteral("market"), QStringLiteral("market-lock"),
                           QStringLiteral("language"), QStringLiteral("captions"), QStringLiteral("contrast"),
                           QStringLiteral("motion"), QStringLiteral("overscan"), QStringLiteral("cec")};

} // namespace

BoxSettings::BoxSettings(QObject *parent) : QObject(parent) {}

void BoxSettings::setArguments(const QStringList &arguments) { g_arguments = arguments; }

QVariantMap BoxSettings::values() const
{
    const HubSettings s = HubSettings::current();
    auto onOff = [](bool b) { return b ? QStringLiteral("on") : QStringLiteral("off"); };
    return {
        {QStringLiteral("hub"), s.hubChosen ? s.baseURL.toString() : QString()},
        {QStringLiteral("market"), s.market},
        {QStringLiteral("marketLock"), onOff(s.marketLock)},
        {QStringLiteral("language"), s.language},
        {QStringLiteral("captions"), onOff(s.captions)},
        {QStringLiteral("contrast"), s.highContrast ? QStringLiteral("high") : QStringLiteral("normal")},
        {QStringLiteral("motion"), s.reducedMotion ? QStringLiteral("reduced") : QStringLiteral("full")},
        {QStringLiteral("overscan"), s.overscan},
        {QStringLiteral("cec"), onOff(s.cec)},
    };
}

bool BoxSettings::pinRequired() const { return !HubSettings::current().settingsPin.isEmpty(); }

bool BoxSettings::canQuit() const { return qEnvironmentVariable("QUILLBAY_KIOSK") != QLatin1String("1"); }

QString BoxSettings::userFile() const { return HubSettings::userFile(); }

QString BoxSettings::lockedBy(const QString &key) const
{
    const QString from = HubSettings::current().origin.value(key);
    return from.startsWith(QLatin1String("--")) || from.startsWith(QLatin1String("QUILLBAY_")) ? from : QString();
}

QString BoxSettings::set(const QString &key, const QString &value)
{
    if (!kKeys.contains(key))
        return tr("%1 is not a setting of this screen.").arg(key);
    if (const QString by = lockedBy(key); !by.isEmpty())
        return tr("%1 sets this; change it there.").arg(by);
    const QString file = HubSettings::userFile();
    const std::optional<QString> before = userValue(key);
    // An empty market is kept as one ("All markets" over the operator's market); an empty
    // language is no line at all (the system's).
    const std::optional<QString> now =
        value.isEmpty() && key != QLatin1String("market") ? std::nullopt : std::optional(value);
    if (auto err = settingsfile::write(file, {{key, now}}))
        return *err;
    auto loaded = HubSettings::load(g_arguments);
    if (const QString *err = std::get_if<QString>(&loaded)) {
        settingsfile::write(file, {{key, before}});
        return *err;
    }
    const bool captionsBefore = HubSettings::current().captions;
    HubSettings::setCurrent(std::get<HubSettings>(loaded));
    HubInfo::settingsChanged();
    if (Store *store = Store::instance(); store && captionsBefore != HubSettings::current().captions)
        emit store->captionsChanged();
    emit changed();
    return {};
}

bool BoxSettings::needsRestart(const QString &key) const
{
    return key == QLatin1String("hub") || key == QLatin1String("language") || key == QLatin1String("cec");
}

bool BoxSettings::unlock(const QString &pin) const
{
    const QString want = HubSettings::current().settingsPin;
    // Every character compared, whatever matched before.
    bool same = pin.size() == want.size();
    for (qsizetype i = 0; i < want.size(); ++i)
        same &= i < pin.size() && pin[i] == want[i];
    return same;
}

void BoxSettings::restart()
{
    // After this event, so the screen's last frame and the file are out.
    QTimer::singleShot(0, qApp, [] {
        const QStringList args = QCoreApplication::arguments();
        std::vector<QByteArray> bytes;
        for (const QString &a : args)
            bytes.push_back(a.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        std::fflush(nullptr);
        execv("/proc/self/exe", argv.data());
        std::fprintf(stderr, "quillbaytv: can't start anew: %s\n", std::strerror(errno));
    });
}

void BoxSettings::quit() { QCoreApplication::quit(); }
