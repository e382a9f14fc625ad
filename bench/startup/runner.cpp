// bench_startup: time from process start to the landing screen drawn with the hub's answer (the
// tape count on the rental screen's door, the news door's lamp), for quillbaytv against the demo hub it
// starts, beside the floor program's first frame (a minimal Qt Quick window), the two measured in
// turn, round after round; then min/median/max of the ratios against the goal (<= 1.5x). Also:
// quillbaytv's first frame (the doors before the hub answers), the landing once its first load
// is done, resident memory at the first frame, and the start-up warm-up's time on the GUI thread
// (from its log line).
//   bench_startup [rounds]      (default 9; starts its own Xvfb when DISPLAY is unset)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

// The milliseconds from start at which each awaited line came, and what the lines carried.
struct Sample {
    std::map<QString, double> at;
    long long rssKiB = 0;
    double warmupGuiMs = -1, warmupWallMs = -1, warmupHeldMs = -1;
};

// Runs program until every line of `awaited` (regular expressions over its output, both
// streams) has come, 30 s at most.
std::optional<Sample> runOnce(const QString &program, const QStringList &args, const QProcessEnvironment &env,
    const QStringList &awaited)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return std::nullopt;
    QByteArray out;
    Sample s;
    static const QRegularExpression rss(QStringLiteral("first-frame rss_kib=(\\d+)"));
    static const QRegularExpression warm(QStringLiteral(
        "ahead of their screens in (\\d+) ms, (\\d+) ms on the GUI thread, which was held up (\\d+) ms"));
    while (t.elapsed() < 30000 && int(s.at.size()) < awaited.size()) {
        if (!p.waitForReadyRead(30000 - int(t.elapsed())))
            break;
        const double now = t.nsecsElapsed() / 1e6;
        out += p.readAll();
        const QString text = QString::fromUtf8(out);
        for (const QString &a : awaited)
            if (!s.at.count(a) && QRegularExpression(a).match(text).hasMatch())
                s.at[a] = now;
        if (const auto m = rss.match(text); m.hasMatch())
            s.rssKiB = m.captured(1).toLongLong();
        if (const auto m = warm.match(text); m.hasMatch()) {
            s.warmupWallMs = m.captured(1).toDouble();
            s.warmupGuiMs = m.captured(2).toDouble();
            s.warmupHeldMs = m.captured(3).toDouble();
        }
    }
    p.kill();
    p.waitForFinished(5000);
    if (int(s.at.size()) < awaited.size()) {
        std::fprintf(
            stderr, "%s: not all of its start-up lines came:\n%s\n", qPrintable(program), out.constData());
        return std::nullopt;
    }
    return s;
}

struct Spread {
    std::vector<double> v;
    void add(double x) { v.push_back(x); }
    double at(double q) const
    {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[std::min(s.size() - 1, size_t(q * double(s.size() - 1) + 0.5))];
    }
    void print(const char *what, const char *unit, double goal = 0) const
    {
        std::printf("  %-48s min %8.2f%s  median %8.2f%s  max %8.2f%s", what, at(0), unit, at(0.5), unit,
            at(1), unit);
        if (goal > 0)
            std::printf(
                "   (goal <= %.1f%s: %s at the median)", goal, unit, at(0.5) <= goal ? "met" : "NOT met");
        std::printf("\n");
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString bin = QCoreApplication::applicationDirPath();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QTemporaryDir home;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QUILLBAY_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quillbay.app.info=true"));
    env.remove(QStringLiteral("QUILLBAY_HUB"));

    QProcess xvfb;
    if (env.value(QStringLiteral("DISPLAY")).isEmpty()) {
        xvfb.start(QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp")});
        if (!xvfb.waitForReadyRead(10000)) {
            std::fprintf(stderr, "bench_startup: no DISPLAY and Xvfb did not start\n");
            return 1;
        }
        env.insert(
            QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(xvfb.readLine().trimmed()));
    }

    QProcess hub;
    hub.start(bin + QStringLiteral("/quillbay-hub"),
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--no-media-script")});
    QString hubURL;
    if (hub.waitForReadyRead(10000))
        hubURL = QString::fromUtf8(hub.readLine().trimmed());
    if (hubURL.isEmpty()) {
        std::fprintf(stderr, "bench_startup: the demo hub did not start\n");
        return 1;
    }

    const QString first = QStringLiteral("first-frame rss_kib=\\d+"),
                  status = QStringLiteral("drawn landing-status"),
                  loaded = QStringLiteral("drawn landing-loaded"),
                  warmed = QStringLiteral("ahead of their screens");
    const QStringList floorLines = {first}, appLines = {first, status, loaded, warmed};
    const QString floorProgram = bin + QStringLiteral("/bench_startup_floor"),
                  appProgram = bin + QStringLiteral("/quillbaytv");
    const QStringList appArgs
        = {QStringLiteral("--windowed"), QStringLiteral("1920x1080"), QStringLiteral("--hub"), hubURL};
    Spread statusRatio, firstRatio, loadedRatio, rssRatio, floorMs, statusMs, warmGui, warmWall, warmHeld;
    // Warm the file cache once for each, then alternate so that drift hits both alike.
    runOnce(floorProgram, {}, env, floorLines);
    runOnce(appProgram, appArgs, env, appLines);
    for (int i = 0; i < runs; ++i) {
        const auto f = runOnce(floorProgram, {}, env, floorLines);
        const auto a = runOnce(appProgram, appArgs, env, appLines);
        if (!f || !a)
            return 1;
        const double floor = f->at.at(first);
        floorMs.add(floor);
        statusMs.add(a->at.at(status));
        statusRatio.add(a->at.at(status) / floor);
        firstRatio.add(a->at.at(first) / floor);
        loadedRatio.add(a->at.at(loaded) / floor);
        rssRatio.add(double(a->rssKiB) / double(std::max(1LL, f->rssKiB)));
        warmGui.add(a->warmupGuiMs);
        warmWall.add(a->warmupWallMs);
        warmHeld.add(a->warmupHeldMs);
        std::printf(
            "round %d of %d: floor first frame %.0f ms; quillbaytv first frame %.0f ms, landing with the "
            "hub's status %.0f ms (%.2fx), first load drawn %.0f ms; warm-up %.0f ms, GUI thread busy %.0f "
            "ms, "
            "held up %.0f ms\n",
            i + 1, runs, floor, a->at.at(first), a->at.at(status), a->at.at(status) / floor, a->at.at(loaded),
            a->warmupWallMs, a->warmupGuiMs, a->warmupHeldMs);
        std::fflush(stdout);
    }
    hub.kill();
    hub.waitForFinished(3000);
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }

    std::printf("start-up over %d rounds, each against the floor's first frame in the same round:\n", runs);
    floorMs.print("floor first frame (minimal Qt Quick window)", " ms");
    statusMs.print("landing drawn with the hub's status", " ms");
    statusRatio.print("landing with the hub's status / floor", "x", 1.5);
    firstRatio.print("first frame (doors before the hub answers) / floor", "x");
    loadedRatio.print("first load drawn / floor", "x");
    rssRatio.print("resident memory at the first frame / floor", "x", 1.5);
    warmWall.print("warm-up, start to end", " ms");
    warmGui.print("warm-up, GUI thread busy (its CPU time)", " ms", 300);
    warmHeld.print("warm-up, GUI thread held up (busy or waiting)", " ms", 300);
    return 0;
}
