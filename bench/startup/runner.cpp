// bench_startup: time from process start to the first frame on screen, and resident memory at
// that moment, for quillbaytv (landing screen with its doors, against the demo hub) and for the
// floor program; medians of several runs, then the ratios.
//   bench_startup [runs]      (default 9; starts its own Xvfb when DISPLAY is unset)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

struct Sample {
    double ms;
    long long rssKiB;
};

std::optional<Sample> runOnce(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return std::nullopt;
    QByteArray out;
    static const QRegularExpression re(QStringLiteral("first-frame rss_kib=(\\d+)"));
    while (t.elapsed() < 30000) {
        if (!p.waitForReadyRead(30000 - int(t.elapsed())))
            break;
        out += p.readAllStandardOutput();
        const auto m = re.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            const double ms = t.nsecsElapsed() / 1e6;
            p.kill();
            p.waitForFinished(5000);
            return Sample{ms, m.captured(1).toLongLong()};
        }
    }
    p.kill();
    p.waitForFinished(5000);
    std::fprintf(stderr, "%s gave no first frame: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return std::nullopt;
}

template <class T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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
    env.remove(QStringLiteral("QUILLBAY_HUB"));

    QProcess xvfb;
    if (env.value(QStringLiteral("DISPLAY")).isEmpty()) {
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
        if (!xvfb.waitForReadyRead(10000)) {
            std::fprintf(stderr, "bench_startup: no DISPLAY and Xvfb did not start\n");
            return 1;
        }
        env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(xvfb.readLine().trimmed()));
    }

    QProcess hub;
    hub.start(bin + QStringLiteral("/quillbay-hub"), {QStringLiteral("--port"), QStringLiteral("0"),
                                                      QStringLiteral("--no-media-script")});
    QString hubURL;
    if (hub.waitForReadyRead(10000))
        hubURL = QString::fromUtf8(hub.readLine().trimmed());
    if (hubURL.isEmpty()) {
        std::fprintf(stderr, "bench_startup: the demo hub did not start\n");
        return 1;
    }

    const QStringList appArgs = {QStringLiteral("--windowed"), QStringLiteral("1920x1080"), QStringLiteral("--hub"), hubURL};
    std::vector<double> appMs, floorMs;
    std::vector<long long> appRss, floorRss;
    // Warm the file cache once for each, then alternate so that drift hits both alike.
    runOnce(bin + QStringLiteral("/bench_startup_floor"), {}, env);
    runOnce(bin + QStringLiteral("/quillbaytv"), appArgs, env);
    for (int i = 0; i < runs; ++i) {
        auto f = runOnce(bin + QStringLiteral("/bench_startup_floor"), {}, env);
        auto a = runOnce(bin + QStringLiteral("/quillbaytv"), appArgs, env);
        if (!f || !a)
            return 1;
        floorMs.push_back(f->ms);
        floorRss.push_back(f->rssKiB);
        appMs.push_back(a->ms);
        appRss.push_back(a->rssKiB);
    }
    hub.kill();
    hub.waitForFinished(3000);
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }

    const double fm = median(floorMs), am = median(appMs);
    const double fr = double(median(floorRss)), ar = double(median(appRss));
    std::printf("start-up to first frame (median of %d runs)\n", runs);
    std::printf("  floor (minimal Qt Quick window)   %8.1f ms   %8.1f MiB resident\n", fm, fr / 1024);
    std::printf("  quillbaytv (landing, doors drawn) %8.1f ms   %8.1f MiB resident\n", am, ar / 1024);
    std::printf("  ratio                             %8.2fx      %8.2fx          (targets <= 1.5x)\n", am / fm, ar / fr);
    return 0;
}
