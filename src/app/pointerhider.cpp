#include "app/pointerhider.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>

PointerHider::PointerHider(int showMs, QObject *parent) : QObject(parent), last_(QCursor::pos())
{
    still_.setSingleShot(true);
    still_.setInterval(showMs);
    connect(&still_, &QTimer::timeout, this, &PointerHider::hide);
    qApp->installEventFilter(this);
    hide();
}

PointerHider::~PointerHider()
{
    if (hidden_)
        QGuiApplication::restoreOverrideCursor();
}

void PointerHider::hide()
{
    if (hidden_)
        return;
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    hidden_ = true;
}

bool PointerHider::eventFilter(QObject *watched, QEvent *event)
{
    // Windows only: the scene passes the same move on to its items.
    if (event->type() == QEvent::MouseMove && watched->isWindowType()) {
        // A window mapped or resized under a still pointer reports it where it was: not a move.
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (at != last_) {
            last_ = at;
            if (hidden_) {
                QGuiApplication::restoreOverrideCursor();
                hidden_ = false;
            }
            still_.start();
        }
    }
    return QObject::eventFilter(watched, event);
}
