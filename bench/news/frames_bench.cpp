// Frame pacing of the standby card with the ticker crawling, at 1920 x 1080, and the CPU it
// takes beside the landing screen's. Starts its own Xvfb unless DISPLAY is set.
//   bench_news_frames [--seconds N] [--qml FILE]
#include "app/bootstrap.h"
#include "state/store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>


namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Starts Xvfb on a free display; returns its process (null when DISPLAY is already set).
std::unique_ptr<QProcess> startXvfb()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    int fds[2];
    if (pipe(fds) != 0)
        return nullptr;
    auto p = std::make_unique<QProcess>();
    p->setProgram(QStringLiteral("Xvfb"));
    p->setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp")});
    p->start();
    ::close(fds[1]);
    char buf[32] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    ::close(fds[0]);
    if (n <= 0)
        return nullptr;
    qputenv("DISPLAY", QByteArray(":") + QByteArray(buf, int(n)).trimmed());
    return p;
}

struct Figures {
    int frames = 0;
    double p50 = 0, p95 = 0, p99 = 0, max = 0;
    int over50 = 0;
    double cpu = 0;     // CPU seconds per wall second
    double fps = 0;
};

const char *kStandby = R"(
import QtQuick
import Quillbay.Toolkit
import Quillbay.News
RootScene {
    width: 1920; height: 1080; visible: true
    StandbyCard {
        anchors.fill: parent
        checking: false
        news: ({ programTitle: "Harbor Commission, regular session",
                 programNote: "Public comment on the ferry terminal lease",
                 nextBroadcast: new Date(Date.now() + 3600 * 1000).toISOString().replace(/\.\d+Z$/, "Z"),
                 nextBroadcastLabel: "",
                 ticker: ["Council moves the budget hearing to Thursday at six",
                          "Zoning board takes comment on the Alder Street rezoning",
                          "Ferry route three runs a reduced schedule through the weekend",
                          "Library levy goes to voters in November"] })
    }
}
)";

// The floor: a nearly empty full-screen scene that still redraws every frame.
const char *kFloor = R"(
import QtQuick
Window {
    width: 1920; height: 1080; visible: true; color: "black"
    Rectangle { width: 8; height: 8; color: "white"; NumberAnimation on x { from: 0; to: 1900; duration: 4000; loops: Animation.Infinite } }
}
)";

const char *kLanding = R"(
import QtQuick
import Quillbay.Toolkit
import Quillbay.Landing
RootScene {
    width: 1920; height: 1080; visible: true
    LandingView { anchors.fill: parent }
}
)";

Figures measure(QQmlEngine &engine, const char *qml, double seconds)
{
    QQmlComponent c(&engine);
    c.setData(qml, QUrl(QStringLiteral("qrc:/bench/news.qml")));
    std::unique_ptr<QObject> root(c.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "bench_news_frames: %s\n", qPrintable(c.errorString()));
        std::exit(1);
    }
    std::vector<qint64> stamps(size_t(seconds * 1000) + 16);
    std::atomic<size_t> count{0};
    std::atomic<bool> recording{false};
    QElapsedTimer clock;
    clock.start();
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!recording.load())
            return;
        size_t i = count.fetch_add(1);
        if (i < stamps.size())
            stamps[i] = clock.nsecsElapsed();
    }, Qt::DirectConnection);

    QEventLoop loop;
    double cpu0 = 0;
    qint64 wall0 = 0;
    QTimer::singleShot(2000, [&] {   // warm-up: first frames, glyph caches
        cpu0 = cpuSeconds();
        wall0 = clock.nsecsElapsed();
        recording = true;
    });
    QTimer::singleShot(2000 + int(seconds * 1000), [&] { recording = false; loop.quit(); });
    loop.exec();
    const double wall = double(clock.nsecsElapsed() - wall0) / 1e9;

    Figures f;
    f.cpu = (cpuSeconds() - cpu0) / wall;
    const size_t n = std::min(count.load(), stamps.size());
    std::vector<double> gaps;
    for (size_t i = 1; i < n; ++i)
        gaps.push_back(double(stamps[i] - stamps[i - 1]) / 1e6);
    f.frames = int(n);
    f.fps = double(n) / wall;
    if (!gaps.empty()) {
        std::vector<double> s = gaps;
        std::sort(s.begin(), s.end());
        auto at = [&](double q) { return s[std::min(s.size() - 1, size_t(q * double(s.size())))]; };
        f.p50 = at(0.50);
        f.p95 = at(0.95);
        f.p99 = at(0.99);
        f.max = s.back();
        f.over50 = int(std::count_if(s.begin(), s.end(), [](double g) { return g > 50; }));
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    double seconds = 20;
    QByteArray standbyQml = kStandby;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--seconds")
            seconds = std::max(2.0, QByteArray(argv[i + 1]).toDouble());
        if (QByteArray(argv[i]) == "--qml") {   // another scene in place of the standby card
            QFile f(QString::fromLocal8Bit(argv[i + 1]));
            if (f.open(QIODevice::ReadOnly))
                standbyQml = f.readAll();
        }
    }
    auto xvfb = startXvfb();
    qputenv("QT_QPA_PLATFORM", "xcb");

    bootstrap::beforeApplication();
    QGuiApplication app(argc, argv);
    bootstrap::applyLook(app);
    Store store(nullptr);
    Store::setInstance(&store);
    QQmlEngine engine;
    bootstrap::prepareEngine(engine);

    long online = sysconf(_SC_NPROCESSORS_ONLN);
    cpu_set_t set;
    int usable = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : int(online);
    std::printf("cores: %d usable of %ld online; render loop: %s\n", usable, online,
                qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP") ? "default" : qgetenv("QSG_RENDER_LOOP").constData());

    double load[3] = {};
    if (getloadavg(load, 3) > 0)
        std::printf("load average at start: %.1f %.1f %.1f\n", load[0], load[1], load[2]);
    const Figures floor = measure(engine, kFloor, seconds);
    std::printf("floor (empty scene, one moving square), %.0f s: %d frames (%.1f fps), frame interval p50 %.2f ms, "
                "p95 %.2f ms, max %.2f ms, frames over 50 ms: %d, CPU %.1f %% of a core\n",
                seconds, floor.frames, floor.fps, floor.p50, floor.p95, floor.max, floor.over50, floor.cpu * 100);
    const Figures standby = measure(engine, standbyQml.constData(), seconds);
    std::printf("standby card + ticker, %.0f s: %d frames (%.1f fps), frame interval p50 %.2f ms, p95 %.2f ms, "
                "p99 %.2f ms, max %.2f ms, frames over 50 ms: %d  [target p95 <= 17 ms, none over 50 ms: %s]\n",
                seconds, standby.frames, standby.fps, standby.p50, standby.p95, standby.p99, standby.max,
                standby.over50, standby.p95 <= 17 && standby.over50 == 0 ? "met" : "NOT met");
    const Figures landing = measure(engine, kLanding, seconds);
    std::printf("CPU: standby screen %.1f %% of a core, landing screen %.1f %% of a core (%d frames: it redraws only "
                "when something changes), floor %.1f %%; standby / floor %.2f\n",
                standby.cpu * 100, landing.cpu * 100, landing.frames, floor.cpu * 100,
                floor.cpu > 0 ? standby.cpu / floor.cpu : 0.0);
    if (xvfb) {
        xvfb->terminate();
        xvfb->waitForFinished(3000);
    }
    return 0;
}
