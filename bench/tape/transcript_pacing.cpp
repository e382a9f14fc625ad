// transcript_pacing --hub URL --tape JSON [--steps N] [--interval MS]: opens the transcript reader
// for the tape in the application's root scene, waits for the passages, then presses Down every
// MS milliseconds (120) for N passages (300) and prints the frame intervals seen meanwhile.
// Run it through transcript_pacing.py, which serves a 2 MB transcript from the demo hub.
#include "app/bootstrap.h"
#include "hub/records.h"
#include "screenscene.h"
#include "state/store.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>


namespace {

QString value(const QStringList &args, const QString &name, const QString &fallback = {})
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p / 100.0 * double(v.size() - 1) + 0.5));
    return v[i];
}

// The floor: the same window drawing only a full-screen paper and one moving bar, which is what
// the display path (GL, X server) costs per frame whatever the screen holds.
const char *kFloor = R"(
import QtQuick
Window {
    visible: true
    width: 1920; height: 1080
    color: "black"
    property var givenTape
    Rectangle {
        anchors.fill: parent
        color: "#f7f4ec"
        Rectangle {
            objectName: "bar"
            x: 110; width: 1700; height: 200; radius: 10; color: "#fae6aa"
            NumberAnimation on y { from: 200; to: 800; duration: 1500; loops: Animation.Infinite; running: true }
        }
    }
}
)";

void printIntervals(const char *label, const std::vector<double> &intervals, const char *note)
{
    std::printf("%s: p50 %.2f  p95 %.2f  p99 %.2f  max %.2f%s\n", label, percentile(intervals, 50),
                percentile(intervals, 95), percentile(intervals, 99), percentile(intervals, 100), note);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bootstrap::beforeApplication();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!bootstrap::useSettings(args, "transcript_pacing"))
        return 2;
    bootstrap::applyLook(app);
    const int steps = value(args, QStringLiteral("--steps"), QStringLiteral("300")).toInt();
    const int interval = value(args, QStringLiteral("--interval"), QStringLiteral("120")).toInt();

    Store store(nullptr);
    Store::setInstance(&store);
    QQmlApplicationEngine engine;
    bootstrap::prepareEngine(engine);
    // the tape as the hub sends it, read by the program's own reader
    const Tape tape = hubread::tapeBody(value(args, QStringLiteral("--tape")).toUtf8()).value_or(Tape());
    engine.setInitialProperties({{QStringLiteral("givenTape"), QVariant::fromValue(tape)}});
    const bool floor = args.contains(QStringLiteral("--floor"));
    engine.loadData(floor ? QByteArray(kFloor) : screenScene(QStringLiteral("transcript")), QUrl(QStringLiteral("qrc:/transcript_pacing.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QObject *loader = window->findChild<QObject *>(QStringLiteral("transcriptLoader"));
    QObject *list = window->findChild<QObject *>(QStringLiteral("passages"));
    if (!floor && (!loader || !list))
        return 1;

    QElapsedTimer clock;
    clock.start();
    std::vector<double> intervals;
    qint64 last = -1;
    bool measuring = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (measuring && last >= 0)
            intervals.push_back(double(now - last) / 1e6);
        last = now;
    }, Qt::DirectConnection);

    QElapsedTimer loadClock;
    loadClock.start();
    int pressed = 0;
    QTimer stepper;
    stepper.setInterval(interval);
    QObject::connect(&stepper, &QTimer::timeout, &app, [&] {
        if (pressed == steps) {
            measuring = false;
            stepper.stop();
            const int count = list->property("count").toInt();
            const int current = list->property("currentIndex").toInt();
            std::printf("passages: %d, stepped to passage %d\n", count, current + 1);
            std::printf("frames: %zu intervals while stepping\n", intervals.size());
            printIntervals("frame interval ms", intervals, "");
            app.exit(0);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &press);
        QGuiApplication::sendEvent(window, &release);
        ++pressed;
        measuring = true;
    });

    if (floor) {
        QTimer::singleShot(1000, &app, [&] { measuring = true; });
        QTimer::singleShot(1000 + steps * interval, &app, [&] {
            measuring = false;
            std::printf("floor (paper and one moving bar): %zu intervals\n", intervals.size());
            printIntervals("floor frame interval ms", intervals, "");
            app.exit(0);
        });
        return app.exec();
    }

    QTimer waiter;
    waiter.setInterval(50);
    QObject::connect(&waiter, &QTimer::timeout, &app, [&] {
        const QString state = loader->property("state").toString();
        if (state == QLatin1String("empty")) {
            std::fprintf(stderr, "transcript_pacing: %s\n", qPrintable(loader->property("message").toString()));
            app.exit(1);
        } else if (state == QLatin1String("ready")) {
            waiter.stop();
            // no window manager under Xvfb: make the window and the list take the keys
            window->requestActivate();
            QMetaObject::invokeMethod(list, "forceActiveFocus");
            std::printf("loaded and cut into passages in %lld ms\n", (long long)loadClock.elapsed());
            QTimer::singleShot(1000, &stepper, qOverload<>(&QTimer::start));
        }
    });
    waiter.start();
    QTimer::singleShot(120000, &app, [&] { std::fprintf(stderr, "transcript_pacing: timed out\n"); app.exit(1); });
    return app.exec();
}
