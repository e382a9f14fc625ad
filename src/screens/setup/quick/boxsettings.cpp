// A change is written first and then read back through Settings::load, the one reader of
// the settings: what the screen shows is what the next start would use. A value the reader
// refuses puts the file's old line back.
#include "boxsettings.h"

#include "app/settingsinfo.h"
#include "hub/settings.h"
#include "hub/settingsfile.h"
#include "state/viewerchoices.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// Kept outside the class because it is set before a BoxSettings need exist; set() hands it to
// Settings::load so that the options still count when the file is read again.
Settings::CommandLine g_commandLine;

// The value the user's file has for key now, if any.
std::optional<QString> userValue(const QString &key)
{
    // The last line with the key wins, and only the first = splits, so a value may hold one
    // itself. No line gives nullopt, a line with nothing after the = gives an empty string; set()
    // needs that difference to restore the file.
    QFile f(Settings::userFile());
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

// The keys set() accepts, in the file's spelling: market-lock here is marketLock in values(). A
// key not listed, such as settings-pin, is refused.
const QStringList kKeys = {QStringLiteral("hub"), QStringLiteral("market"), QStringLiteral("market-lock"),
    QStringLiteral("language"), QStringLiteral("captions"), QStringLiteral("contrast"),
    QStringLiteral("motion"), QStringLiteral("overscan"), QStringLiteral("cec")};

} // namespace

BoxSettings::BoxSettings(QObject *parent) : QObject(parent) { }

void BoxSettings::setCommandLine(const Settings::CommandLine &given)
{
    g_commandLine = given;
}

QVariantMap BoxSettings::values() const
{
    const Settings s = Settings::current();
    const HubSettings &hub = s.hub;
    const ViewerSettings &viewer = s.viewer;
    auto onOff = [](bool b) { return b ? QStringLiteral("on") : QStringLiteral("off"); };
    // With no hub chosen the address is left empty instead of giving the base URL held in the
    // settings.
    return {
        {QStringLiteral("hub"), hub.hubChosen ? hub.baseURL.toString() : QString()},
        {QStringLiteral("market"), hub.market},
        {QStringLiteral("marketLock"), onOff(hub.marketLock)},
        {QStringLiteral("language"), viewer.language},
        {QStringLiteral("captions"), onOff(viewer.captions)},
        {QStringLiteral("contrast"), viewer.highContrast ? QStringLiteral("high") : QStringLiteral("normal")},
        {QStringLiteral("motion"), viewer.reducedMotion ? QStringLiteral("reduced") : QStringLiteral("full")},
        {QStringLiteral("overscan"), viewer.overscan},
        {QStringLiteral("cec"), onOff(viewer.cec)},
    };
}

bool BoxSettings::pinRequired() const
{
    return !Settings::current().settingsPin.isEmpty();
}

bool BoxSettings::canQuit() const
{
    return qEnvironmentVariable("QUILLBAY_KIOSK") != QLatin1String("1");
}

QString BoxSettings::userFile() const
{
    return Settings::userFile();
}

QString BoxSettings::lockedBy(const QString &key) const
{
    // The origin names where the key's value came from. An option or variable is returned as it
    // stands; another source, or none recorded, gives the empty string that lets set() go on.
    const QString from = Settings::current().origin.value(key);
    return from.startsWith(QLatin1String("--")) || from.startsWith(QLatin1String("QUILLBAY_")) ? from
                                                                                               : QString();
}

QString BoxSettings::set(const QString &key, const QString &value)
{
    if (!kKeys.contains(key))
        return tr("%1 is not a setting of this screen.").arg(key);
    if (const QString by = lockedBy(key); !by.isEmpty())
        return tr("%1 sets this; change it there.").arg(by);
    const QString file = Settings::userFile();
    // Read before the write, since this is what goes back if the new value is refused.
    const std::optional<QString> before = userValue(key);
    // An empty market is kept as one ("All markets" over the operator's market); an empty
    // language is no line at all (the system's).
    const std::optional<QString> now
        = value.isEmpty() && key != QLatin1String("market") ? std::nullopt : std::optional(value);
    if (auto err = settingsfile::write(file, {{key, now}}))
        return *err;
    // The running settings stay as they were until setCurrent below, so a refusal has only the
    // file to undo.
    auto loaded = Settings::load(g_commandLine);
    if (const SettingError *err = std::get_if<SettingError>(&loaded)) {
        // If the key had no line, before is nullopt and the new line is taken out again.
        settingsfile::write(file, {{key, before}});
        return err->message;
    }
    // Taken before setCurrent replaces the settings, or the comparison below would find no
    // difference.
    const bool captionsBefore = Settings::current().viewer.captions;
    Settings::setCurrent(std::get<Settings>(loaded));
    settingsinfo::changed();
    if (ViewerChoices *choices = ViewerChoices::instance();
        choices && captionsBefore != Settings::current().viewer.captions)
        emit choices->captionsChanged();
    emit changed();
    return {};
}

bool BoxSettings::needsRestart(const QString &key) const
{
    return key == QLatin1String("hub") || key == QLatin1String("language") || key == QLatin1String("cec");
}

bool BoxSettings::unlock(const QString &pin) const
{
    const QString want = Settings::current().settingsPin;
    // Every character compared, whatever matched before.
    bool same = pin.size() == want.size();
    // A shorter pin fails the bounds check before pin[i] is read; a longer one has already failed
    // on size.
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
        // These pointers lead into bytes, so bytes is filled first and must outlive the execv
        // call.
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        // A successful execv drops whatever stdio still has buffered, so it is written out first.
        std::fflush(nullptr);
        // /proc/self/exe leads to the running binary whatever the first argument says. execv
        // returns only when it fails, so the line after it is the failure path and the present
        // program carries on.
        execv("/proc/self/exe", argv.data());
        std::fprintf(stderr, "quillbaytv: can't start anew: %s\n", std::strerror(errno));
    });
}

void BoxSettings::quit()
{
    QCoreApplication::quit();
}
