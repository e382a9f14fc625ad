#include "app/startup.h"

#include "app/applog.h"

#include <QFile>
#include <QQuickWindow>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace {
bool g_ready = true;
QList<QPointer<Startup>> g_instances;
} // namespace

Startup::Startup(QObject *parent) : QObject(parent)
{
    g_instances.append(this);
}

bool Startup::ready() const
{
    return g_ready;
}

void Startup::hold()
{
    g_ready = false;
}

void Startup::release()
{
    if (g_ready)
        return;
    g_ready = true;
    for (const auto &s : g_instances)
        if (s)
            emit s->readyChanged();
}

qint64 Startup::sinceStartMs()
{
    // Field 22 of /proc/self/stat: the start in clock ticks after boot, on the boot-time clock.
    QFile f(QStringLiteral("/proc/self/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const qint64 startMs = fields.at(19).toLongLong() * 1000 / sysconf(_SC_CLK_TCK);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - startMs;
}

void Startup::reportDrawn(QQuickWindow *window, const QString &what)
{
    static const bool toStdout = qEnvironmentVariableIsSet("QUILLBAY_REPORT_FIRST_FRAME");
    if (!window || (!toStdout && !lcApp().isDebugEnabled()))
        return;
    // On the render thread, as the frame goes out, so that the line waits for nothing else. The
    // first sync from now takes in what the GUI thread has changed (none runs while it works);
    // the frame it goes into is the next one swapped after it.
    const QByteArray name = what.toUtf8();
    auto synced = std::make_shared<QMetaObject::Connection>();
    auto swapped = std::make_shared<QMetaObject::Connection>();
    *synced = connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [window, synced, swapped, name] {
            QObject::disconnect(*synced);
            *swapped = connect(
                window, &QQuickWindow::frameSwapped, window,
                [swapped, name] {
                    QObject::disconnect(*swapped);
                    if (toStdout) {
                        std::printf("drawn %s\n", name.constData());
                        std::fflush(stdout);
                    }
                    qCDebug(lcApp, "%s on screen %lld ms after start", name.constData(), sinceStartMs());
                },
                Qt::DirectConnection);
        },
        Qt::DirectConnection);
    window->update();
}
