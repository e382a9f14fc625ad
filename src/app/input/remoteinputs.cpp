/*
 * Waits for the first frame, then loads the input plugin and runs its blocking start on a worker
 * thread, so neither the GUI thread nor start-up waits for it. TV standby comes back the other
 * way: the plugin calls TvPower::report, which queues setAway on the GUI thread, where QML sees
 * the change. At quit the worker must have ended before the plugin's stop is called.
 */
#include "app/input/remoteinputs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThread>
#include <atomic>
#include <memory>

namespace {

// The same category as the plugin's own lines (inputlog.h), defined here apart: the toolkit
// links none of the plugin.
Q_LOGGING_CATEGORY(lcInputLoader, "quillbay.input", QtInfoMsg)

using AwayFn = void (*)(bool);
using StartFn = void (*)(bool, AwayFn);
using StopFn = void (*)();
// Written by the loader thread and taken by the GUI thread at quit, hence atomic. It stays null
// when the plugin didn't load.
std::atomic<StopFn> g_stop{nullptr};

QString pluginPath()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    // For a binary in /usr/bin the second folder gives /usr/bin/../lib/quillbaytv. The first
    // existing file wins.
    for (const char *folder : {QUILLBAY_INPUT_RELATIVE, "../lib/quillbaytv"}) {
        const QString path
            = bin.absoluteFilePath(QString::fromLatin1(folder) + QStringLiteral("/libquillbay_input.so"));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

void start(bool cec, bool standbyPauses)
{
    qCInfo(lcInputLoader, "ir keys: keys without a key symbol are read by scan code (%s)",
        qPrintable(QGuiApplication::platformName()));
    QThread *thread = QThread::create([cec, standbyPauses] {
        const QString path = pluginPath();
        QLibrary plugin(path);
        if (path.isEmpty() || !plugin.load()) {
            qCWarning(lcInputLoader, "the input plugin can't be loaded: %s",
                path.isEmpty() ? "libquillbay_input.so not found" : qPrintable(plugin.errorString()));
            return;
        }
        auto start = reinterpret_cast<StartFn>(plugin.resolve("quillbay_input_start"));
        g_stop = reinterpret_cast<StopFn>(plugin.resolve("quillbay_input_stop"));
        if (start)
            start(cec, standbyPauses ? &TvPower::report : nullptr);
    });
    thread->setObjectName(QStringLiteral("quillbay-input"));
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [thread] {
        // A CEC adapter still opening is left to the end of the process.
        if (!thread->wait(3000))
            return;
        // The wait has shown that start returned, and the exchange lets stop run once at most. The
        // pointer is still valid, because destroying a QLibrary doesn't unload the library.
        if (StopFn stop = g_stop.exchange(nullptr))
            stop();
        delete thread;
    });
    thread->start(QThread::LowPriority);
}

} // namespace

void remoteinputs::startAfterFirstFrame(QQuickWindow *window, bool cec, bool standbyPauses)
{
    // Once: the connection goes with the first frame, so later frames cost nothing.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, qApp,
        [connection, cec, standbyPauses] {
            // Several frames may be queued before the disconnect takes effect; the cleared
            // connection turns their calls away.
            if (!*connection)
                return;
            QObject::disconnect(*connection);
            *connection = {};
            start(cec, standbyPauses);
        },
        Qt::QueuedConnection);
}

TvPower *TvPower::instance()
{
    // Whichever thread asks first, it lives on the GUI thread.
    static TvPower *power = [] {
        auto *p = new TvPower;
        // An object can only be pushed away from the thread it lives on, so this happens right
        // where it is created.
        p->moveToThread(qApp->thread());
        return p;
    }();
    return power;
}

TvPower *TvPower::create(QQmlEngine *, QJSEngine *)
{
    // Without this the engine could delete an object that report still uses.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void TvPower::report(bool away)
{
    TvPower *power = instance();
    QMetaObject::invokeMethod(
        power, [power, away] { power->setAway(away); }, Qt::QueuedConnection);
}

void TvPower::setAway(bool away)
{
    if (away_ == away)
        return;
    away_ = away;
    qCInfo(lcInputLoader, "cec: the TV is %s",
        away ? "away (standby or another source): playback pauses" : "back");
    emit awayChanged();
}
