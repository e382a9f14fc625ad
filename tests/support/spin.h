#pragma once
// Turning the event loop in tests that have no QTest.
#include <QCoreApplication>
#include <QDeadlineTimer>

// Spins the event loop until pred() holds or the time runs out; whether it held.
template <class P> bool spinUntil(P pred, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Spins the event loop for ms milliseconds.
inline void spinFor(int ms)
{
    spinUntil([] { return false; }, ms);
}
