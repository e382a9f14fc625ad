// The frame pacing this machine gives a nearly empty full-screen scene (a gradient and one moving
// block), to read the rental screen's figures against. Prints p50/p95/p99 and the longest interval; with
// --intervals FILE also writes every interval (ms, one a line) for the caller's own figures.
//   bench_rental_floor [--seconds N] [--intervals FILE]
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

// Shows a simple animated scene for a fixed time and reports how evenly its frames arrive. Each
// buffer swap is stamped with the monotonic clock, which changes to the wall clock time do not
// move. Once the event loop ends, the stamps from after the warm-up become intervals in
// milliseconds, which are written out if asked for, then sorted for the percentiles.
static qint64 nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    double seconds = 4;
    const QStringList args = app.arguments();
    // Text that is not a number converts to 0 and so is raised to the one-second minimum.
    if (const qsizetype i = args.indexOf(QStringLiteral("--seconds")); i >= 0 && i + 1 < args.size())
        seconds = std::max(1.0, args[i + 1].toDouble());
    QString intervalsFile;
    if (const qsizetype i = args.indexOf(QStringLiteral("--intervals")); i >= 0 && i + 1 < args.size())
        intervalsFile = args[i + 1];

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Window {
            width: 1920; height: 1080; visible: true; color: "black"
            Rectangle {
                anchors.fill: parent
                gradient: Gradient { GradientStop { position: 0; color: "#0b1026" }
                                     GradientStop { position: 1; color: "#05070f" } }
            }
            Rectangle {
                width: 250; height: 390; y: 400; color: "#f7f4ec"
                NumberAnimation on x { from: 0; to: 1670; duration: 2000; loops: Animation.Infinite }
            }
        })",
        QUrl());
    QObject *root = component.create();
    auto *window = qobject_cast<QQuickWindow *>(root);
    if (!window) {
        std::fprintf(stderr, "bench_rental_floor: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    std::vector<qint64> frames;
    // Room for about 68 s at 60 frames a second, so that the vector need not grow while frames are
    // being timed.
    frames.reserve(4096);
    // With a direct connection the stamp is taken in the thread that swapped the buffers; a queued
    // one would add the GUI thread's delay to the figures.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&frames] { frames.push_back(nowNs()); },
        Qt::DirectConnection);
    // The first second is warm-up; the rest is measured.
    qint64 start = 0;
    QTimer::singleShot(1000, [&] { start = nowNs(); });
    // The warm-up second comes on top of the time asked for: 4 seconds quits after 5000 ms.
    QTimer::singleShot(int(1000 + seconds * 1000), &app, &QGuiApplication::quit);
    app.exec();

    std::vector<double> iv;
    qint64 prev = 0;
    for (qint64 t : frames) {
        if (start && t >= start) {
            // The first frame after the warm-up only sets prev, so no interval reaches back into
            // the warm-up, and n frames give n - 1 intervals.
            if (prev)
                iv.push_back(double(t - prev) / 1e6);
            prev = t;
        }
    }
    // Written before the sort below, so the file keeps the intervals in the order they happened.
    if (!intervalsFile.isEmpty()) {
        QFile out(intervalsFile);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "bench_rental_floor: cannot write %s\n", qPrintable(intervalsFile));
            return 1;
        }
        for (double v : iv)
            out.write(QByteArray::number(v, 'f', 3) + '\n');
    }
    std::sort(iv.begin(), iv.end());
    // Needs iv sorted. The index is rounded down: with 240 intervals p95 is 239 * 0.95 = 227.05,
    // so entry 227.
    auto pct = [&](double p) { return iv.empty() ? 0.0 : iv[size_t(double(iv.size() - 1) * p / 100.0)]; };
    std::printf("floor (gradient and one moving box): frames %zu  p50 %.2f ms  p95 %.2f ms  p99 %.2f ms  "
                "longest %.2f ms\n",
        iv.size() + 1, pct(50), pct(95), pct(99), iv.empty() ? 0.0 : iv.back());
    // create() leaves the root object to its caller, and it is deleted while the engine still
    // exists.
    delete root;
    return 0;
}
