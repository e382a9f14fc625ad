// The floor: the smallest Qt Quick program that opens a window with a text in it. It reports
// its first frame the same way quillbaytv does (QUILLBAY_REPORT_FIRST_FRAME).
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

static long long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 1920; height: 1080; color: "#0b1026"
            Text { anchors.centerIn: parent; text: "Floor"; color: "white"; font.pixelSize: 48 }
        }
    )");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        static bool once = false;
        if (once)
            return;
        once = true;
        std::printf("first-frame rss_kib=%lld\n", residentKiB());
        std::fflush(stdout);
    }, Qt::DirectConnection);
    window->show();
    return app.exec();
}
