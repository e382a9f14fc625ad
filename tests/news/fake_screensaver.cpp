// fake_screensaver: owns org.freedesktop.ScreenSaver on the session bus and prints each call on
// standard output, one line each ("Inhibit APP / REASON -> COOKIE", "UnInhibit COOKIE"), for the
// end-to-end tests to read. Prints "ready" once the name is owned.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <cstdio>

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public slots:
    uint Inhibit(const QString &app, const QString &reason)
    {
        std::printf("Inhibit %s / %s -> %u\n", qPrintable(app), qPrintable(reason), ++next_);
        std::fflush(stdout);
        return next_;
    }
    void UnInhibit(uint cookie)
    {
        std::printf("UnInhibit %u\n", cookie);
        std::fflush(stdout);
    }

private:
    uint next_ = 100;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FakeScreenSaver fake;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(
            QStringLiteral("/org/freedesktop/ScreenSaver"), &fake, QDBusConnection::ExportAllSlots)
        || !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::fprintf(stderr, "fake_screensaver: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "fake_screensaver.moc"
