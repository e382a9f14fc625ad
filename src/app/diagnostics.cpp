/*
 * Takes measurements of the running program for tests and writes them to files or standard output.
 * diagnostics::watch() starts the stall timer and, given a window, the first-frame report and the
 * text map; a FrameLog item follows whichever window it is placed in. The timers work in the event
 * loop, but the frameSwapped handlers are direct connections and run on the thread that emits the
 * signal, which can be the render thread. Environment values are held in statics, so later changes
 * to them have no effect.
 */
#include "app/diagnostics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// A line such as "VmRSS:     51200 kB" loses its six-character label, is trimmed to "51200 kB" and
// yields 51200. The result is -1 when the file can't be opened or has no such line.
qint64 residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void startStallMonitor()
{
    static const QString path = qEnvironmentVariable("QUILLBAY_STALL_LOG");
    if (path.isEmpty())
        return;
    auto *log = new QFile(path, QCoreApplication::instance());
    // Unbuffered, so each stall is in the file even if the process is killed soon after; Append
    // keeps the lines of earlier runs.
    if (!log->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(5);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // A lambda's copied captures are const, so the time of the previous timeout lives behind a
    // shared pointer.
    auto last = std::make_shared<qint64>(0);
    QObject::connect(timer, &QTimer::timeout, log, [log, clock, last] {
        const qint64 now = clock->elapsed();
        const qint64 gap = now - *last;
        *last = now;
        // The gap runs from one timeout to the next and includes the timer's own 5 ms. Timeouts at
        // 100 and 135 write "stall_ms 35 at_ms 135", so at_ms marks the end of the stall.
        if (gap > 20)
            log->write(QByteArray("stall_ms ") + QByteArray::number(gap) + " at_ms " + QByteArray::number(now)
                + "\n");
    });
    timer->start();
}

void reportFirstFrame(QQuickWindow *window)
{
    static const bool wanted = qEnvironmentVariableIsSet("QUILLBAY_REPORT_FIRST_FRAME");
    if (!wanted)
        return;
    // The handler needs its own connection to end it, but connect() returns that only after the
    // lambda exists; the shared pointer is filled in afterwards.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [once] {
            QObject::disconnect(*once);
            std::printf("first-frame rss_kib=%lld\n", residentKiB());
            // Standard output into a pipe is buffered, and a waiting test would not see the line
            // yet.
            std::fflush(stdout);
        },
        Qt::DirectConnection);
}

// The frame log's file, opened once for every FrameLog of the process; -1 when not wanted.
int frameLogFd()
{
    // A failed open() also gives -1, so an unusable path acts like an unset variable. The
    // descriptor stays open until the process ends, and child processes started with exec don't
    // inherit it.
    static const int fd = [] {
        const QByteArray path = qgetenv("QUILLBAY_FRAME_LOG");
        return path.isEmpty() ? -1
                              : ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }();
    return fd;
}

// The part of item's rectangle, in window pixels, that shows: inside every clipping ancestor and
// the window. Empty when nothing of it does.
QRectF shownRect(const QQuickItem *item, const QQuickWindow *window)
{
    // Scene coordinates are the window's, so the rectangles can be intersected directly: an item
    // from x 900 to 1100 under a clip ending at 1000 keeps a width of 100.
    QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem *a = item->parentItem(); a; a = a->parentItem())
        if (a->clip())
            r &= a->mapRectToScene(QRectF(0, 0, a->width(), a->height()));
    return r & QRectF(QPointF(0, 0), QSizeF(window->size()));
}

// Opacity multiplies down the tree: 0.5 inside 0.5 shows at 0.25.
qreal effectiveOpacity(const QQuickItem *item)
{
    qreal o = 1;
    for (; item; item = item->parentItem())
        o *= item->opacity();
    return o;
}

void collectTexts(const QQuickItem *item, const QQuickWindow *window, QByteArray &out)
{
    // Returning here drops the children as well, which are hidden along with their parent. An item
    // without an offstage property gives an invalid variant, which reads as false.
    if (!item->isVisible() || item->opacity() <= 0 || item->property("offstage").toBool())
        return;
    // Qt keeps these classes private, so they are matched by name; types derived from them match
    // too.
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput")
        || item->inherits("QQuickTextEdit")) {
        // simplified() turns line breaks into spaces, which keeps each text to one line of the
        // map.
        const QString text = item->property("text").toString().simplified();
        const QRectF r = shownRect(item, window);
        if (!text.isEmpty() && r.width() >= 1 && r.height() >= 1 && effectiveOpacity(item) > 0.05)
            out += QByteArray::number(qRound(r.x())) + ' ' + QByteArray::number(qRound(r.y())) + ' '
                + QByteArray::number(qRound(r.width())) + ' ' + QByteArray::number(qRound(r.height())) + ' '
                + text.left(200).toUtf8() + '\n';
    }
    for (const QQuickItem *child : item->childItems())
        collectTexts(child, window, out);
}

void startTextMap(QQuickWindow *window)
{
    static const QString path = qEnvironmentVariable("QUILLBAY_TEXT_MAP");
    if (path.isEmpty())
        return;
    auto *timer = new QTimer(window);
    timer->setInterval(500);
    QObject::connect(timer, &QTimer::timeout, window, [window] {
        QByteArray out;
        collectTexts(window->contentItem(), window, out);
        QSaveFile f(path); // replaced whole, so a reader never sees half a map
        if (f.open(QIODevice::WriteOnly)) {
            f.write(out);
            f.commit();
        }
    });
    timer->start();
}

} // namespace

// Needs the application object, which owns the stall log and its timer. A null window still gets
// the stall log.
void diagnostics::watch(QQuickWindow *window)
{
    startStallMonitor();
    if (window) {
        reportFirstFrame(window);
        startTextMap(window);
    }
}

FrameLog::FrameLog(QQuickItem *parent) : QQuickItem(parent) { }

FrameLog::~FrameLog()
{
    QObject::disconnect(m_connection);
}

void FrameLog::itemChange(ItemChange change, const ItemChangeData &data)
{
    // data.window is null when the item leaves its window, and attach() then only disconnects.
    if (change == ItemSceneChange)
        attach(data.window);
    QQuickItem::itemChange(change, data);
}

void FrameLog::attach(QQuickWindow *window)
{
    // First of all, or an item moved to another window would go on logging the old one's frames.
    QObject::disconnect(m_connection);
    const int fd = frameLogFd();
    if (fd < 0 || !window)
        return;
    // Written whole with one write() per frame, so a killed process leaves complete lines.
    m_connection = connect(
        window, &QQuickWindow::frameSwapped, this,
        [fd] {
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            // Room for the longest 64-bit number, sign included, with its newline and closing
            // zero: 22 bytes.
            char line[32];
            const int n = std::snprintf(
                line, sizeof line, "%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
            if (n > 0 && ::write(fd, line, size_t(n)) < 0) {
                // nothing to do: a lost line only thins the sample
            }
        },
        Qt::DirectConnection);
}
