/*
 * Finds keyboard focus that has left the front screen and puts it back. Changes of the focus item,
 * of top and of active go through schedule(), whose zero-length timer merges a burst of them into
 * one check(); a key press calls check() directly. The window and top are held in QPointers, which
 * turn null if the object is destroyed, and check() then does nothing.
 */
#include "app/focusguard.h"

#include "app/applog.h"
#include "app/navigator.h"

#include <QKeyEvent>

namespace {

QString describe(const QQuickItem *item)
{
    if (!item)
        return QStringLiteral("nothing");
    QString s = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        s += QStringLiteral(" \"%1\"").arg(item->objectName());
    if (!item->isVisible())
        s += QStringLiteral(" (hidden)");
    return s;
}

} // namespace

FocusGuard::FocusGuard(QObject *parent) : QObject(parent)
{
    later_.setSingleShot(true);
    later_.setInterval(0);
    connect(&later_, &QTimer::timeout, this, &FocusGuard::check);
}

void FocusGuard::setWindow(QQuickWindow *w)
{
    if (w == window_)
        return;
    // The old window is released first, or its keys and focus changes would go on causing checks.
    if (window_) {
        window_->removeEventFilter(this);
        disconnect(focusConnection_);
    }
    window_ = w;
    if (window_) {
        window_->installEventFilter(this);
        focusConnection_
            = connect(window_, &QQuickWindow::activeFocusItemChanged, this, &FocusGuard::schedule);
    }
    emit windowChanged();
}

void FocusGuard::setTop(QQuickItem *t)
{
    if (t == top_)
        return;
    top_ = t;
    emit topChanged();
    schedule();
}

void FocusGuard::setActive(bool a)
{
    if (a == active_)
        return;
    active_ = a;
    emit activeChanged();
    schedule();
}

void FocusGuard::schedule()
{
    later_.start();
}

// Without a top there is nothing to judge against. The test for top itself is separate because
// isAncestorOf() is false for an item and itself.
bool FocusGuard::isLost(const QQuickItem *focused, const QQuickItem *top)
{
    if (!top)
        return false;
    if (!focused)
        return true;
    if (focused != top && !top->isAncestorOf(focused))
        return true;
    return !focused->isVisible();
}

bool FocusGuard::check()
{
    // A hidden top must stop here: isLost() counts focus on its invisible items as lost, so every
    // check would repair again.
    if (!active_ || !window_ || !window_->isActive() || !top_ || !top_->isVisible())
        return false;
    QQuickItem *focused = window_->activeFocusItem();
    if (!isLost(focused, top_))
        return false;
    // Described before the repair, which moves the focus and may change the item's state.
    const QString was = describe(focused);
    if (!Navigator().focusFirst(top_))
        top_->forceActiveFocus(Qt::OtherFocusReason);
    // Moving the focus also emits activeFocusItemChanged, so one more check follows; it ends at
    // isLost() if the repair held.
    ++repairs_;
    const QString now = describe(window_->activeFocusItem());
    if (repairs_ == 1)
        qCWarning(lcApp, "focus was on %s, outside the front screen %s; given to %s (logged once)",
            qPrintable(was), qPrintable(describe(top_)), qPrintable(now));
    else
        qCDebug(lcApp, "focus repair %d: %s -> %s", repairs_, qPrintable(was), qPrintable(now));
    emit repairsChanged();
    return true;
}

bool FocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Before the key is delivered, so the key itself reaches the screen.
    if (watched == window_ && event->type() == QEvent::KeyPress)
        check();
    // The key is passed on, not consumed, and goes to the item that has focus after the check.
    return QObject::eventFilter(watched, event);
}
