// Frame pacing and CPU of the standby card with the ticker crawling, at 1920 x 1080, each as a
// ratio to the floor (an empty scene with one moving square) measured on the same display in the
// same run, against the goals: CPU <= 1.5 x the floor's, p95 frame interval <= 1.2 x the floor's
// p95. Then the landing screen's CPU against the demo hub with the tower on air, the hub's answer
// in before the screen opens, so the lamp comes on screen live and breathes as a viewer sees it
// back from the rental screen. With --runs N the floor and each scene are measured in turn N times, and
// min/median/max of the ratios are given. Starts its own Xvfb unless DISPLAY is set, and its own
// demo hub.
//   bench_news_frames [--seconds N] [--runs N] [--qml FILE]
//   bench_news_frames --show-floor     (only the floor's window, until ended: for other benchmarks)
#include "app/bootstrap.h"
#include "hub/hubapi.h"
#include "state/store.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickWindow>
#include <QTemporaryDir>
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
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
        + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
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
    double cpu = 0; // CPU seconds per wall second
    double fps = 0;
};

const char *kStandby = R"(
import QtQuick
import Quillbay.Toolkit
import Quillbay.State
import Quillbay.News
RootScene {
    width: 1920; height: 1080; visible: true
    StandbyCard {
        anchors.fill: parent
        checking: false
        news: Store.status.news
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
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (!recording.load())
                return;
            size_t i = count.fetch_add(1);
            if (i < stamps.size())
                stamps[i] = clock.nsecsElapsed();
        },
        Qt::DirectConnection);

    QEventLoop loop;
    double cpu0 = 0;
    qint64 wall0 = 0;
    QTimer::singleShot(2000, [&] { // warm-up: first frames, glyph caches
        cpu0 = cpuSeconds();
        wall0 = clock.nsecsElapsed();
        recording = true;
    });
    QTimer::singleShot(2000 + int(seconds * 1000), [&] {
        recording = false;
        loop.quit();
    });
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

// The demo hub on a free loopback port with its tower forced on air; returns its base URL
// (empty when it did not start).
QString startHub(QProcess &hub)
{
    hub.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quillbay-hub"),
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--no-media-script")});
    if (!hub.waitForReadyRead(20000))
        return {};
    const QString url = QString::fromUtf8(hub.readLine().trimmed());
    QNetworkAccessManager net;
    QNetworkRequest req(QUrl(url + QStringLiteral("/demo/tower/live")));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    std::unique_ptr<QNetworkReply> reply(net.post(req, QByteArray()));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!reply->isFinished() || reply->error() != QNetworkReply::NoError)
        std::fprintf(stderr, "bench_news_frames: the tower could not be put on air\n");
    return url;
}

// Until the store holds the hub's answer with the tower on air (a minute at most).
bool loadLiveStatus(Store &store)
{
    const auto live = [&] { return store.hasLoadedOnce() && store.status().news.towerLive; };
    QElapsedTimer waited;
    waited.start();
    store.refresh();
    while (!live() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return live();
}

struct Ratios {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    // "min a  median b  max c"
    void print(const char *what, double goal) const
    {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const double median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
        std::printf("%s over %zu runs: min %.2f  median %.2f  max %.2f [goal <= %.1f: %s at the median]\n",
            what, v.size(), v.front(), median, v.back(), goal, median <= goal ? "met" : "NOT met");
    }
};

void printFigures(const char *name, const Figures &f)
{
    std::printf(
        "  %s: %d frames (%.1f fps), frame interval p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms, "
        "frames over 50 ms: %d, CPU %.1f %% of a core\n",
        name, f.frames, f.fps, f.p50, f.p95, f.p99, f.max, f.over50, f.cpu * 100);
}

} // namespace

int main(int argc, char **argv)
{
    double seconds = 20;
    int runs = 1;
    bool floorOnly = false;
    QByteArray standbyQml = kStandby;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--show-floor")
            floorOnly = true;
        if (i + 1 >= argc)
            continue;
        if (QByteArray(argv[i]) == "--seconds")
            seconds = std::max(2.0, QByteArray(argv[i + 1]).toDouble());
        if (QByteArray(argv[i]) == "--runs")
            runs = std::clamp(QByteArray(argv[i + 1]).toInt(), 1, 20);
        if (QByteArray(argv[i]) == "--qml") { // another scene in place of the standby card
            QFile f(QString::fromLocal8Bit(argv[i + 1]));
            if (f.open(QIODevice::ReadOnly))
                standbyQml = f.readAll();
        }
    }
    auto xvfb = startXvfb();
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Settings and resume positions of this run only.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());

    bootstrap::beforeApplication();
    QGuiApplication app(argc, argv);
    if (floorOnly) {
        QQmlEngine engine;
        QQmlComponent c(&engine);
        c.setData(kFloor, QUrl(QStringLiteral("qrc:/bench/floor.qml")));
        std::unique_ptr<QObject> root(c.create());
        return root ? app.exec() : 1;
    }
    QProcess hub;
    const QString hubURL = startHub(hub);
    if (hubURL.isEmpty()
        || !bootstrap::useSettings(
            {app.arguments().value(0), QStringLiteral("--hub"), hubURL}, "bench_news_frames")) {
        std::fprintf(stderr, "bench_news_frames: the demo hub did not start\n");
        return 1;
    }
    bootstrap::applyLook(app);
    Store store(nullptr);
    Store::setInstance(&store);
    QQmlEngine engine;
    bootstrap::prepareEngine(engine);
    // What the card shows: a programme, a broadcast an hour off, a full ticker.
    TVStatus status;
    status.news.programTitle = QStringLiteral("Harbor Commission, regular session");
    status.news.programNote = QStringLiteral("Public comment on the ferry terminal lease");
    status.news.nextBroadcast = QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate);
    status.news.ticker = {QStringLiteral("Council moves the budget hearing to Thursday at six"),
        QStringLiteral("Zoning board takes comment on the Alder Street rezoning"),
        QStringLiteral("Ferry route three runs a reduced schedule through the weekend"),
        QStringLiteral("Library levy goes to voters in November")};
    store.takeStatus(HubResult<TVStatus>(status));

    long online = sysconf(_SC_NPROCESSORS_ONLN);
    cpu_set_t set;
    int usable = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : int(online);
    std::printf("cores: %d usable of %ld online; render loop: %s\n", usable, online,
        qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP") ? "default" : qgetenv("QSG_RENDER_LOOP").constData());

    double load[3] = {};
    if (getloadavg(load, 3) > 0)
        std::printf("load average at start: %.1f %.1f %.1f\n", load[0], load[1], load[2]);
    constexpr double kCpuGoal = 1.5, kP95Goal = 1.2;
    const auto verdict = [](double ratio, double goal) { return ratio <= goal ? "met" : "NOT met"; };
    Ratios cpuRatios, p95Ratios, landingRatios;
    for (int run = 1; run <= runs; ++run) {
        const Figures floor = measure(engine, kFloor, seconds);
        const Figures standby = measure(engine, standbyQml.constData(), seconds);
        const double cpuRatio = floor.cpu > 0 ? standby.cpu / floor.cpu : 0.0;
        const double p95Ratio = floor.p95 > 0 ? standby.p95 / floor.p95 : 0.0;
        cpuRatios.add(cpuRatio);
        p95Ratios.add(p95Ratio);
        std::printf("standby run %d of %d, %.0f s each:\n", run, runs, seconds);
        printFigures("floor (empty scene, one moving square)", floor);
        printFigures("standby card + ticker", standby);
        std::printf(
            "  CPU standby / floor %.2f [goal <= %.1f: %s]; p95 standby / floor %.2f [goal <= %.1f: %s]\n",
            cpuRatio, kCpuGoal, verdict(cpuRatio, kCpuGoal), p95Ratio, kP95Goal, verdict(p95Ratio, kP95Goal));
        std::fflush(stdout);
    }
    cpuRatios.print("CPU standby / floor", kCpuGoal);
    p95Ratios.print("p95 standby / floor", kP95Goal);

    if (!loadLiveStatus(store))
        std::printf(
            "note: the hub's answer with the tower on air did not come; the landing shows without it\n");
    for (int run = 1; run <= runs; ++run) {
        const Figures floor = measure(engine, kFloor, seconds);
        const Figures landing = measure(engine, kLanding, seconds);
        const double ratio = floor.cpu > 0 ? landing.cpu / floor.cpu : 0.0;
        landingRatios.add(ratio);
        std::printf(
            "landing run %d of %d (tower on air, the lamp breathing), %.0f s each:\n", run, runs, seconds);
        printFigures("floor (empty scene, one moving square)", floor);
        printFigures("landing screen", landing);
        std::printf(
            "  CPU landing / floor %.2f [goal <= %.1f: %s]\n", ratio, kCpuGoal, verdict(ratio, kCpuGoal));
        std::fflush(stdout);
    }
    landingRatios.print("CPU landing / floor", kCpuGoal);
    hub.kill();
    hub.waitForFinished(3000);
    if (xvfb) {
        xvfb->terminate();
        xvfb->waitForFinished(3000);
    }
    return 0;
}
