// quillbaytv: the television application.
//   quillbaytv [--windowed WxH] [--hub URL] [--ca-file FILE]
// Full screen unless --windowed. A setting that can't be used stops start-up with a message.
#include "app/startup.h"
#include "hub/settings.h"
#include "stallmonitor.h"
#include "state/store.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(QuillbayPlugin)

namespace {

// Tags our sound as film playback for the sound server; it must happen before any audio
// stream opens. Nothing here can stop start-up.
void tagAudioAsFilm()
{
    const QByteArray pulse = qgetenv("PULSE_PROP");
    if (!pulse.contains("media.role"))
        qputenv("PULSE_PROP", pulse.isEmpty() ? QByteArray("media.role=video") : pulse + " media.role=video");
    if (qEnvironmentVariableIsEmpty("PIPEWIRE_PROPS"))
        qputenv("PIPEWIRE_PROPS", "{ media.role = Movie }");
}

void applyDarkAppearance(QGuiApplication &app)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QPalette p;
    const QColor navy(11, 16, 38), navyLight(18, 24, 58), cream(247, 244, 236), gold(255, 203, 45);
    p.setColor(QPalette::Window, navy);
    p.setColor(QPalette::WindowText, cream);
    p.setColor(QPalette::Base, navyLight);
    p.setColor(QPalette::AlternateBase, navy);
    p.setColor(QPalette::Text, cream);
    p.setColor(QPalette::Button, navyLight);
    p.setColor(QPalette::ButtonText, cream);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, gold);
    p.setColor(QPalette::HighlightedText, navy);
    p.setColor(QPalette::PlaceholderText, QColor(247, 244, 236, 128));
    p.setColor(QPalette::ToolTipBase, navyLight);
    p.setColor(QPalette::ToolTipText, cream);
    p.setColor(QPalette::Light, QColor(40, 48, 90));
    p.setColor(QPalette::Midlight, QColor(30, 38, 76));
    p.setColor(QPalette::Mid, QColor(24, 30, 66));
    p.setColor(QPalette::Dark, QColor(8, 11, 26));
    p.setColor(QPalette::Shadow, Qt::black);
    app.setPalette(p);
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(24);
    app.setFont(f);
}

qint64 residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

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
    tagAudioAsFilm();
    QCoreApplication::setOrganizationName(QStringLiteral("quillbay"));
    QCoreApplication::setApplicationName(QStringLiteral("quillbaytv"));
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments();
    WindowSize size;
    if (const QString err = takeWindowed(args, size); !err.isEmpty()) {
        std::fprintf(stderr, "quillbaytv: %s\n", qPrintable(err));
        return 2;
    }
    auto loaded = HubSettings::load(args);
    if (const QString *err = std::get_if<QString>(&loaded)) {
        std::fprintf(stderr, "quillbaytv: %s\n", qPrintable(*err));
        return 2;
    }
    HubSettings::setCurrent(std::get<HubSettings>(loaded));

    applyDarkAppearance(app);

    // The one Store, for the life of the process; it outlives the engine and every screen.
    Store store(nullptr);
    Store::setInstance(&store);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    Startup::hold();
    engine.load(QUrl(QStringLiteral("qrc:/Quillbay/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;

    // Screen tasks (the first refresh among them) start once the first frame is out.
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] { Startup::release(); },
                     Qt::QueuedConnection);

    // For the start-up benchmark: one line at the first frame on screen.
    if (qEnvironmentVariableIsSet("QUILLBAY_REPORT_FIRST_FRAME")) {
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [window] {
            static bool once = false;
            if (once)
                return;
            once = true;
            std::printf("first-frame rss_kib=%lld\n", residentKiB());
            std::fflush(stdout);
        }, Qt::DirectConnection);
    }

    if (size.windowed) {
        window->resize(size.width, size.height);
        window->show();
    } else {
        window->showFullScreen();
    }
    window->requestActivate();
    startStallMonitor();
    return app.exec();
}
