// quillbaytv: the television application (command line: app/commandline.h).
// Full screen unless --windowed. A setting that can't be used stops start-up with a message
// (exit 2); in the kiosk session (QUILLBAY_KIOSK=1, set by its wrapper) the message is shown on
// the screen instead (startfailure.h). With no hub set anywhere it opens the setup screen instead
// of the landing screen. Ctrl+Q quits, except in the kiosk.
#include "app/applog.h"
#include "app/bootstrap.h"
#include "app/commandline.h"
#include "app/diagnostics.h"
#include "app/fullscreen.h"
#include "app/input/remoteinputs.h"
#include "app/pointerhider.h"
#include "app/startfailure.h"
#include "app/startup.h"
#include "hub/settings.h"
#include "screens/setup/quick/boxsettings.h"
#include "screens/setup/quick/eventlog.h"
#include "state/statefiles.h"
#include "state/store.h"
#include "state/viewerchoices.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QShortcut>
#include <cstdio>

int main(int argc, char **argv)
{
    applog::install();
    const bool kiosk = qEnvironmentVariable("QUILLBAY_KIOSK") == QLatin1String("1");
    auto parsed = CommandLine::parse(argc, argv);
    if (const int *exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    const CommandLine &line = std::get<CommandLine>(parsed);
    eventlog::install();
    BoxSettings::setCommandLine(line.settings);

    bootstrap::beforeApplication();
    QCoreApplication::setOrganizationName(QStringLiteral("quillbay"));
    QCoreApplication::setApplicationName(QStringLiteral("quillbaytv"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLBAY_VERSION));

    // Settings come before the application, so that a wrong one is told without a display.
    auto loaded = Settings::load(line.settings);
    if (const SettingError *err = std::get_if<SettingError>(&loaded)) {
        applog::error(err->message);
        // A value given on the command line is a usage error.
        if (err->source == SettingError::Source::CommandLine)
            std::fprintf(stderr, "\n%s", qPrintable(CommandLine::usage()));
        if (!kiosk)
            return 2;
        fullscreen::beforeApplication();
        QGuiApplication app(argc, argv);
        return startfailure::show(app, err->message);
    }
    const Settings settings = std::get<Settings>(loaded);
    Settings::setCurrent(settings);

    if (line.window.isEmpty())
        fullscreen::beforeApplication();
    QGuiApplication app(argc, argv);
    qCInfo(lcApp, "QuillbayTV %s, hub %s", QUILLBAY_VERSION,
        qPrintable(settings.hub.baseURL.toDisplayString(QUrl::RemoveUserInfo)));

    bootstrap::applyLook(app);

    // The one Store and the viewer's choices, for the life of the process; they outlive the
    // engine and every screen.
    QSettings resume(statefiles::resumeFile(), QSettings::IniFormat);
    ViewerChoices choices(&resume);
    ViewerChoices::setInstance(&choices);
    Store store(nullptr);
    Store::setInstance(&store);
    QQmlApplicationEngine engine;
    bootstrap::prepareEngine(engine);
    Startup::hold();
    engine.load(QUrl(settings.hub.hubChosen ? QStringLiteral("qrc:/Quillbay/Landing/Main.qml")
                                            : QStringLiteral("qrc:/Quillbay/Setup/SetupMain.qml")));
    auto *window = engine.rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        qCCritical(lcApp, "The root scene did not load; the QML messages above say why.");
        return 1;
    }

    // Screen tasks (the first refresh among them) start once the first frame is out.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app, [] { Startup::release(); }, Qt::QueuedConnection);

    diagnostics::watch(window);
    remoteinputs::startAfterFirstFrame(window, settings.viewer.cec, settings.viewer.cecStandbyPauses);

    if (!line.window.isEmpty()) {
        window->resize(line.window);
        window->show();
    } else {
        fullscreen::show(window);
    }
    window->requestActivate();
    // A keyboard on a desktop or a bare X server has a way out; the kiosk's screen has no other
    // program to go back to, so there it does nothing.
    if (!kiosk)
        new QShortcut(
            QKeySequence(Qt::CTRL | Qt::Key_Q), window, [] { QCoreApplication::quit(); },
            Qt::ApplicationShortcut);
    PointerHider pointer;
    return app.exec();
}
