/*
 * Finds stalls by lateness: a 5 ms timer measures the time since its own previous tick, and a gap
 * above 20 ms, interval included, is logged.
 */
#include "stallmonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

void startStallMonitor()
{
    const QString path = qEnvironmentVariable("QUILLBAY_STALL_LOG");
    if (path.isEmpty())
        return;
    auto *log = new QFile(path, QCoreApplication::instance());
    // Unbuffered, so a line isn't held back in QFile if the process dies.
    if (!log->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(5);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto last = std::make_shared<qint64>(0);
    // The captured shared pointers keep the clock and last tick alive after this function returns.
    QObject::connect(timer, &QTimer::timeout, log, [log, clock, last] {
        const qint64 now = clock->elapsed();
        const qint64 gap = now - *last;
        *last = now;
        if (gap > 20)
            log->write(QByteArray("stall_ms ") + QByteArray::number(gap) + " at_ms " + QByteArray::number(now) + "\n");
    });
    timer->start();
}
