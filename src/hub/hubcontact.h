#pragma once
// What the box last heard from its hub, for the diagnostics page: every request the client
// finishes (not one it cancelled) notes its outcome here. Any thread.
#include <QDateTime>
#include <QString>

namespace hubcontact {
struct Facts {
    QDateTime lastAnswer; // the last request the hub answered (invalid: none yet)
    QDateTime lastError; // the last request that failed
    QString error; // its message
    QString errorAddress; // the address it failed on, without user info or query
};
void noteAnswer();
void noteFailure(const QString &address, const QString &message);
Facts facts();
} // namespace hubcontact
