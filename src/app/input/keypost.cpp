/*
 * Queues each key on the application object, whose thread is the GUI thread, and sends it to a
 * window from there. The window is chosen at delivery, not at posting; with no application or no
 * visible window the key is dropped.
 */
#include "app/input/keypost.h"
#include "app/input/inputlog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

QWindow *target()
{
    if (QWindow *w = QGuiApplication::focusWindow())
        return w;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (w->isVisible())
            return w;
    return nullptr;
}

void deliver(Qt::Key key, bool press, bool autoRepeat)
{
    QWindow *w = target();
    if (!w)
        return;
    // Digits carry their text, so a focused text field types them.
    const QString text
        = key >= Qt::Key_0 && key <= Qt::Key_9 ? QString(QChar(u'0' + (key - Qt::Key_0))) : QString();
    // Key_7 minus Key_0 is 7, which gives the text "7"; other keys have empty text.
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, text, autoRepeat);
    qCDebug(
        lcInput, "key 0x%x %s%s", unsigned(key), press ? "press" : "release", autoRepeat ? " (repeat)" : "");
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

void keypost::post(Qt::Key key, bool press, bool autoRepeat)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [=] { deliver(key, press, autoRepeat); }, Qt::QueuedConnection);
}
