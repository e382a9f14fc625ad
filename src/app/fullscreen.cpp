#include "app/fullscreen.h"
#include "app/applog.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace {

void cover(QWindow *window, QScreen *screen)
{
    if (!screen)
        return;
    const QRect area = screen->geometry();
    qCInfo(lcApp, "full screen on %s, %dx%d", qPrintable(screen->name()), area.width(), area.height());
    window->setGeometry(area);
}

} // namespace

void fullscreen::beforeApplication()
{
    // A kiosk compositor (cage) may leave decorations to the client: a title bar and a close
    // button over the picture.
    if (qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

void fullscreen::show(QWindow *window)
{
    window->setFlag(Qt::FramelessWindowHint);
    cover(window, window->screen());

    // Follows the size of whichever screen the window is on.
    auto *follow = new QObject(window);
    auto watch = [window, follow](QScreen *screen) {
        for (QScreen *s : QGuiApplication::screens())
            QObject::disconnect(s, nullptr, follow, nullptr);
        if (!screen)
            return;
        QObject::connect(
            screen, &QScreen::geometryChanged, follow, [window, screen] { cover(window, screen); });
    };
    watch(window->screen());
    QObject::connect(window, &QWindow::screenChanged, follow, [window, watch](QScreen *screen) {
        watch(screen);
        cover(window, screen);
    });
    window->showFullScreen();
}
