/*
 * Turns the active flag into D-Bus calls: switching on sends Inhibit, and the cookie in the answer
 * is kept to be handed back with UnInhibit. The calls are asynchronous, so a request out
 * (pending_) and a hold (cookie_) are separate states, never both at once. Switching off while the
 * request is out is settled when the answer comes. Without a connected bus no call is sent, yet
 * active still changes.
 */
#include "player/screensaverinhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {
const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// Without an address or the usual socket, asking for the session bus could start one.
bool sessionBusExpected()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

QDBusConnection *bus()
{
    // Decided at the first call and kept for the life of the process, a null result included.
    static QDBusConnection *connection = []() -> QDBusConnection * {
        if (!sessionBusExpected())
            return nullptr;
        auto *c = new QDBusConnection(QDBusConnection::sessionBus());
        return c->isConnected() ? c : nullptr;
    }();
    return connection;
}

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}
} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QObject *parent) : QObject(parent) { }

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    active_ = false;
    release();
    if (pending_) {
        // The answer is still out: release whatever it grants once it comes.
        pending_->disconnect(this);
        // As a child the watcher would be deleted with this object and the answer lost; from here
        // on it deletes itself, and its new handler captures nothing but the watcher.
        pending_->setParent(nullptr);
        QDBusPendingCallWatcher *w = pending_;
        QObject::connect(w, &QDBusPendingCallWatcher::finished, w, [w] {
            w->deleteLater();
            QDBusPendingReply<uint> reply = *w;
            if (QDBusConnection *c = bus(); c && !reply.isError() && reply.value()) {
                QDBusMessage m = call(QStringLiteral("UnInhibit"));
                m << reply.value();
                c->asyncCall(m);
            }
        });
    }
}

void ScreenSaverInhibitor::setReason(const QString &r)
{
    if (r == reason_)
        return;
    reason_ = r;
    emit reasonChanged();
}

void ScreenSaverInhibitor::setActive(bool a)
{
    if (a == active_)
        return;
    active_ = a;
    emit activeChanged();
    if (a)
        inhibit();
    else
        release();
}

void ScreenSaverInhibitor::inhibit()
{
    QDBusConnection *c = bus();
    // One request at a time: on, off and on again before the answer sends a single Inhibit, and
    // the handler then finds active_ true and keeps the cookie.
    if (!c || pending_ || cookie_)
        return;
    QDBusMessage m = call(QStringLiteral("Inhibit"));
    m << QStringLiteral("QuillbayTV") << reason();
    pending_ = new QDBusPendingCallWatcher(c->asyncCall(m), this);
    connect(pending_, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        pending_ = nullptr;
        QDBusPendingReply<uint> reply = *w;
        if (reply.isError())
            return; // no screensaver service: nothing to hold off
        cookie_ = reply.value();
        // 0 stands for no hold, so an answer of 0 changes nothing.
        if (cookie_)
            emit heldChanged();
        if (!active_)
            release(); // paused or closed while the request was out
    });
}

void ScreenSaverInhibitor::release()
{
    QDBusConnection *c = bus();
    // While a request is still out cookie_ is 0, so nothing is sent here and the answer's handler
    // does the releasing.
    if (!c || !cookie_)
        return;
    QDBusMessage m = call(QStringLiteral("UnInhibit"));
    m << cookie_;
    c->asyncCall(m); // fire and forget: a refusal leaves nothing for us to do
    cookie_ = 0;
    emit heldChanged();
}
