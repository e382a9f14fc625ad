// The full-screen window and the hidden pointer, on a real X server without a window manager.
#include "app/fullscreen.h"
#include "app/pointerhider.h"
#include "support/deadlines.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

class FullScreenTest : public QObject {
    Q_OBJECT
private slots:
    void coversTheScreenAndFollowsItsSize()
    {
        QWindow window;
        fullscreen::show(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScreen *screen = window.screen();
        const QRect original = screen->geometry();
        QCOMPARE(window.geometry(), original);
        QVERIFY(window.flags() & Qt::FramelessWindowHint);

        // The output changes mode (a TV switched to 720p): the window follows.
        const QRect smaller(0, 0, 1280, 720);
        QWindowSystemInterface::handleScreenGeometryChange(screen, smaller, smaller);
        QTRY_COMPARE(window.geometry(), smaller);
        QWindowSystemInterface::handleScreenGeometryChange(screen, original, original);
        QTRY_COMPARE(window.geometry(), original);
    }

    void pointerHiddenUntilItMoves()
    {
        QWindow window;
        window.setGeometry(0, 0, 400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        {
            PointerHider hider(300);
            QVERIFY(hider.hidden());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

            QTest::mouseMove(&window, QPoint(20, 20));
            QTRY_VERIFY(!hider.hidden());
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
            QElapsedTimer shown;
            shown.start();
            QTRY_VERIFY(hider.hidden());
            QVERIFY2(shown.elapsed() >= 250, qPrintable(QString::number(shown.elapsed())));
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

            // The same place reported again (a window mapped under a still pointer) is no move.
            QTest::mouseMove(&window, QPoint(20, 20));
            QTest::qWait(50);
            QVERIFY(hider.hidden());
        }
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(FullScreenTest)
#include "fullscreen_test.moc"
