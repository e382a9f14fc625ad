// transcript_pacing --hub URL --tape JSON [--steps N] [--interval MS] [--round N]: frame pacing
// of the transcript reader against a floor, in one process on one display. It opens the reader
// for the tape in the application's root scene and, in a second window, the floor: paper and a
// bar that glides, and a light that fades, for 150 ms at every press, as a step of the reader
// does (what the display path costs per frame whatever the screen holds). Once the passages are
// in, it takes turns: N presses of Down every MS milliseconds (120) to the reader (--round, 100),
// then half as many to the floor, each window raised while it is stepped, until the reader
// stands at its last passage (or after --steps presses). Turns this short see the same load on
// a busy machine.
// Only frames that follow a press count: a frame's interval runs from the frame before it or
// from the press, whichever is later, so the idle pause between one step's last frame and the
// next press is never counted as a frame, in either window.
// Prints each round's p95 ratio, then the whole run's intervals and the ratios' min, median and
// max. Run it through transcript_pacing.py, which serves a 2 MB transcript from the demo hub.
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
#include <ctime>
#include <mutex>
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

const char *kFloor = R"(
import QtQuick
Window {
    visible: true
    width: 1920; height: 1080
    color: "black"
    Rectangle {
        id: paper
        objectName: "floor"
        property int presses: 0
        anchors.fill: parent
        color: "#f7f4ec"
        focus: true
        Rectangle {
            id: bar
            x: 110; y: 200; width: 1700; height: 350; radius: 10; color: "#fae6aa"
            Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
            Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
        }
        Keys.onDownPressed: {
            presses += 1
            bar.y = presses % 2 ? 550 : 200
            bar.opacity = presses % 2 ? 0.6 : 1
        }
    }
}
)";

// Frame intervals after presses, fed from the render thread (frameSwapped) and the GUI thread
// (presses).
class FrameLog {
public:
    void pressed(qint64 now)
    {
        std::lock_guard lock(mutex_);
        press_ = now;
    }
    void stop()
    {
        std::lock_guard lock(mutex_);
        press_ = -1;
    }
    void swapped(qint64 now)
    {
        std::lock_guard lock(mutex_);
        if (press_ >= 0)
            round_.push_back(double(now - std::max(last_, press_)) / 1e6);
        last_ = now;
    }
    // This round's intervals, which join the whole run's.
    std::vector<double> endRound()
    {
        std::lock_guard lock(mutex_);
        std::vector<double> out;
        out.swap(round_);
        all_.insert(all_.end(), out.begin(), out.end());
        return out;
    }
    const std::vector<double> &all() const { return all_; }

private:
    std::mutex mutex_;
    qint64 press_ = -1, last_ = -1;
    std::vector<double> round_, all_;
};

void printIntervals(const char *label, const std::vector<double> &intervals)
{
    std::printf("%s: %zu frames, p50 %.2f  p95 %.2f  p99 %.2f  max %.2f\n", label, intervals.size(),
        percentile(intervals, 50), percentile(intervals, 95), percentile(intervals, 99),
        percentile(intervals, 100));
}

// CPU time of the whole process (GUI, render and rasterizer threads), in ms.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void press(QQuickWindow *window)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &down);
    QGuiApplication::sendEvent(window, &up);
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
    int steps = value(args, QStringLiteral("--steps"), QStringLiteral("0")).toInt();
    const int interval = value(args, QStringLiteral("--interval"), QStringLiteral("120")).toInt();
    const int perRound = std::max(2, value(args, QStringLiteral("--round"), QStringLiteral("100")).toInt());

    Store store(nullptr);
    Store::setInstance(&store);
    QQmlApplicationEngine engine;
    bootstrap::prepareEngine(engine);
    engine.loadData(QByteArray(kFloor), QUrl(QStringLiteral("qrc:/transcript_pacing_floor.qml")));
    // the tape as the hub sends it, read by the program's own reader
    const Tape tape = hubread::tapeBody(value(args, QStringLiteral("--tape")).toUtf8()).value_or(Tape());
    engine.setInitialProperties({{QStringLiteral("givenTape"), QVariant::fromValue(tape)}});
    engine.loadData(
        screenScene(QStringLiteral("transcript")), QUrl(QStringLiteral("qrc:/transcript_pacing.qml")));
    if (engine.rootObjects().size() != 2)
        return 1;
    auto *floorWindow = qobject_cast<QQuickWindow *>(engine.rootObjects().at(0));
    auto *readerWindow = qobject_cast<QQuickWindow *>(engine.rootObjects().at(1));
    QObject *paper = floorWindow->findChild<QObject *>(QStringLiteral("floor"));
    QObject *loader = readerWindow->findChild<QObject *>(QStringLiteral("transcriptLoader"));
    QObject *list = readerWindow->findChild<QObject *>(QStringLiteral("passages"));
    if (!paper || !loader || !list)
        return 1;

    QElapsedTimer clock;
    clock.start();
    FrameLog readerLog, floorLog;
    QObject::connect(
        readerWindow, &QQuickWindow::frameSwapped, readerWindow,
        [&] { readerLog.swapped(clock.nsecsElapsed()); }, Qt::DirectConnection);
    QObject::connect(
        floorWindow, &QQuickWindow::frameSwapped, floorWindow,
        [&] { floorLog.swapped(clock.nsecsElapsed()); }, Qt::DirectConnection);

    // Gives the keys to one window, on top of the other (no window manager under Xvfb).
    auto takeTurn = [](QQuickWindow *window, QObject *focus) {
        window->raise();
        window->requestActivate();
        QMetaObject::invokeMethod(focus, "forceActiveFocus");
    };

    int readerPresses = 0, turnPresses = 0, round = 0;
    bool onReader = true;
    // CPU per frame of each window's turns: what a frame costs, whatever the load
    double turnCpu = processCpuMs(), readerCpu = 0, floorCpu = 0;
    std::vector<double> ratios;
    QTimer stepper;
    stepper.setInterval(interval);
    auto finish = [&] {
        stepper.stop();
        const int count = list->property("count").toInt();
        const int current = list->property("currentIndex").toInt();
        std::printf("passages: %d, stepped to passage %d in %d presses\n", count, current + 1, readerPresses);
        printIntervals("reader frame interval ms", readerLog.all());
        printIntervals("floor frame interval ms", floorLog.all());
        const double readerPerFrame = readerCpu / double(std::max<size_t>(1, readerLog.all().size()));
        const double floorPerFrame = floorCpu / double(std::max<size_t>(1, floorLog.all().size()));
        std::printf("CPU per frame (all threads): reader %.2f ms, floor %.2f ms: %.2fx\n", readerPerFrame,
            floorPerFrame, floorPerFrame > 0 ? readerPerFrame / floorPerFrame : 0);
        std::vector<double> sorted = ratios;
        std::sort(sorted.begin(), sorted.end());
        if (!sorted.empty())
            std::printf(
                "p95 reader / floor over %zu rounds: min %.2fx  median %.2fx  max %.2fx (goal <= 1.3x)\n",
                sorted.size(), sorted.front(), sorted[sorted.size() / 2], sorted.back());
        std::fflush(stdout);
        app.exit(current == count - 1 || readerPresses == steps ? 0 : 1);
    };
    QObject::connect(&stepper, &QTimer::timeout, &app, [&] {
        const int turn = onReader ? perRound : perRound / 2;
        const bool readerDone = readerPresses >= steps;
        if (turnPresses == turn || (onReader && readerDone)) {
            // the turn's last step has had its interval to settle
            (onReader ? readerLog : floorLog).stop();
            const double now = processCpuMs();
            (onReader ? readerCpu : floorCpu) += now - turnCpu;
            turnCpu = now;
            if (!onReader) {
                const double r = percentile(readerLog.endRound(), 95),
                             f = percentile(floorLog.endRound(), 95);
                ratios.push_back(f > 0 ? r / f : 0);
                std::printf(
                    "round %d: p95 reader %.2f ms, floor %.2f ms: %.2fx\n", ++round, r, f, ratios.back());
                std::fflush(stdout);
                if (readerDone)
                    return finish();
            }
            onReader = !onReader;
            turnPresses = 0;
            if (onReader)
                takeTurn(readerWindow, list);
            else
                takeTurn(floorWindow, paper);
            return; // one interval for the raised window's own redraw
        }
        FrameLog &log = onReader ? readerLog : floorLog;
        log.pressed(clock.nsecsElapsed());
        press(onReader ? readerWindow : floorWindow);
        ++turnPresses;
        if (onReader)
            ++readerPresses;
    });

    QElapsedTimer loadClock;
    loadClock.start();
    QTimer waiter;
    waiter.setInterval(50);
    QObject::connect(&waiter, &QTimer::timeout, &app, [&] {
        const QString state = loader->property("state").toString();
        if (state == QLatin1String("empty")) {
            std::fprintf(
                stderr, "transcript_pacing: %s\n", qPrintable(loader->property("message").toString()));
            app.exit(1);
        } else if (state == QLatin1String("ready")) {
            waiter.stop();
            std::printf("loaded and cut into passages in %lld ms\n", (long long)loadClock.elapsed());
            std::fflush(stdout);
            const int last = list->property("count").toInt() - 1;
            steps = steps > 0 ? std::min(steps, last) : last;
            takeTurn(readerWindow, list);
            QTimer::singleShot(1000, &stepper, [&] {
                turnCpu = processCpuMs();
                stepper.start();
            });
        }
    });
    waiter.start();
    return app.exec();
}
