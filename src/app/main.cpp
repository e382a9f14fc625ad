// quillbaytv: the television application.
//   quillbaytv [--windowed WxH] [--hub URL] [--ca-file FILE]
// Full screen unless --windowed. A setting that can't be used stops start-up with a message.
#include "app/bootstrap.h"
#include "app/diagnostics.h"
#include "app/input/remoteinputs.h"
#include "app/startup.h"
#include "hub/settings.h"
#include "state/store.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <cstdio>

namespace {

struct WindowSize {
    bool windowed = false;
    int width = 0, height = 0;
};

// Takes --windowed WxH (or --windowed=WxH) out of args. Returns an error text when malformed.
QString takeWindowed(QStringList &args, WindowSize &out)
{
    for (int i = 1; i < args.size(); ++i) {
        QString value;
        if (args[i] == QLatin1String("--windowed")) {
            if (i + 1 >= args.size())
                return QStringLiteral("--windowed needs a size such as 1280x720");
            value = args[i + 1];
            args.remove(i, 2);
        } else if (args[i].startsWith(QLatin1String("--windowed="))) {
            value = args[i].mid(11);
            args.remove(i);
        } else {
            continue;
        }
        static const QRegularExpression re(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
        const auto m = re.match(value);
        if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(2).toInt() < 1)
            return QStringLiteral("--windowed: \"%1\" is not a size such as 1280x720").arg(value);
        out = {true, m.captured(1).toInt(), m.captured(2).toInt()};
        --i;
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    bootstrap::beforeApplication();
    QCoreApplication::setOrganizationName(QStringLiteral("quillbay"));
    QCoreApplication::setApplicationName(QStringLiteral("quillbaytv"));
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments();
    WindowSize size;
    if (const QString err = takeWindowed(args, size); !err.isEmpty()) {
        std::fprintf(stderr, "quillbaytv: %s\n", qPrintable(err));
        return 2;
    }
    if (!bootstrap::useSettings(args, "quillbaytv"))
        return 2;

    bootstrap::applyLook(app);

    // The one Store, for the life of the process; it outlives the engine and every screen.
    Store store(nullptr);
    Store::setInstance(&store);
    QQmlApplicationEngine engine;
    bootstrap::prepareEngine(engine);
    Startup::hold();
    engine.load(QUrl(QStringLiteral("qrc:/Quillbay/Landing/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;

    // Screen tasks (the first refresh among them) start once the first frame is out.
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] { Startup::release(); },
                     Qt::QueuedConnection);

    diagnostics::watch(window);
    remoteinputs::startAfterFirstFrame(window, HubSettings::current().cec);

    if (size.windowed) {
        window->resize(size.width, size.height);
        window->show();
    } else {
        window->showFullScreen();
    }
    window->requestActivate();
    return app.exec();
}
