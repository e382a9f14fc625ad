/*
 * Keeps one mutex-guarded record for the whole process; a success leaves the last failure in
 * place, so the two times tell which came later.
 */
#include "hub/hubcontact.h"

#include <QMutex>

namespace {
QMutex lock;
hubcontact::Facts current;
} // namespace

void hubcontact::noteAnswer()
{
    QMutexLocker l(&lock);
    current.lastAnswer = QDateTime::currentDateTime();
}

void hubcontact::noteFailure(const QString &address, const QString &message)
{
    QMutexLocker l(&lock);
    current.lastError = QDateTime::currentDateTime();
    current.error = message;
    current.errorAddress = address;
}

hubcontact::Facts hubcontact::facts()
{
    QMutexLocker l(&lock);
    return current;
}
