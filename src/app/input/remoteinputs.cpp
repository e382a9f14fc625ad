#include "app/input/remoteinputs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QThread>
#include <atomic>
#include <memory>

namespace {

// The same category as the plugin's own lines (inputlog.h), defined here apart: the toolkit
// links none of the plugin.
Q_LOGGING_CATEGORY(lcInputLoader, "quillbay.input", QtInfoMsg)

using StartFn = void (*)(bool);
using StopFn = void (*)();
std::atomic<StopFn> g_stop{nullptr};

QString pluginPath()
{
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const char *folder : {QUILLBAY_INPUT_RELATIVE, "../lib/quillbaytv"}) {
        const QString path = bin.absoluteFilePath(QString::fromLatin1(folder) + QStringLiteral("/libquillbay_input.so"));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

void start(bool cec)
{
    qCInfo(lcInputLoader, "ir keys: keys without a key symbol are read by scan code (%s)",
           qPrintable(QGuiApplication::platformName()));
    QThread *thread = QThread::create([cec] {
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
            start(cec);
    });
    thread->setObjectName(QStringLiteral("quillbay-input"));
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [thread] {
        // A CEC adapter still opening is left to the end of the process.
        if (!thread->wait(3000))
            return;
        if (StopFn stop = g_stop.exchange(nullptr))
            stop();
        delete thread;
    });
    thread->start(QThread::LowPriority);
}

} // namespace

void remoteinputs::startAfterFirstFrame(QQuickWindow *window, bool cec)
{
    // Once: the connection goes with the first frame, so later frames cost nothing.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, qApp, [connection, cec] {
        if (!*connection)
            return;
        QObject::disconnect(*connection);
        *connection = {};
        start(cec);
    }, Qt::QueuedConnection);
}
