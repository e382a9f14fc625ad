// StillCopy in a real window under Xvfb: the copy of a picture is the picture, pixel for pixel,
// upright, cut by its clip, scaled when its texture is not its size, and follows the picture.
#include "app/bootstrap.h"
#include "support/deadlines.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <memory>

namespace {

const char *kScene = R"(
import QtQuick
import Quillbay.News
Window {
    color: "black"; width: 600; height: 300; visible: true
    // Not symmetric in either direction, with text, so a flip or a shift shows.
    component Picture: Item {
        property alias band: topBand
        width: 200; height: 100
        Rectangle { id: topBand; width: 200; height: 50; color: "#c00000" }
        Rectangle { y: 50; width: 200; height: 50; color: "#0000c0" }
        Rectangle { x: 10; y: 10; width: 20; height: 20; color: "white" }
        Text { x: 40; y: 58; text: "Quillbay"; color: "#f0e0c0"; font.pixelSize: 24 }
    }
    Picture { objectName: "reference"; x: 10; y: 10 }
    Picture { id: picture; objectName: "picture" }
    ShaderEffectSource { id: still; width: 200; height: 100; sourceItem: picture; hideSource: true; opacity: 0 }
    StillCopy { x: 300; y: 10; width: 200; height: 100; source: still }
    Item {
        x: 300; y: 150; width: 120; height: 100; clip: true
        StillCopy { x: -30; width: 200; height: 100; source: still }
    }
    StillCopy { x: 10; y: 150; width: 100; height: 50; source: still }
}
)";

int worst(const QImage &img, QPoint a, QPoint b, QSize size)
{
    int d = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = img.pixel(a + QPoint(x, y)), q = img.pixel(b + QPoint(x, y));
            d = std::max({d, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q))});
        }
    return d;
}

bool near(QRgb p, QColor c, int tol = 8)
{
    return std::abs(qRed(p) - c.red()) <= tol && std::abs(qGreen(p) - c.green()) <= tol
        && std::abs(qBlue(p) - c.blue()) <= tol;
}

} // namespace

class StillCopyTest : public QObject {
    Q_OBJECT
private slots:
    void copiesThePicture();
};

void StillCopyTest::copiesThePicture()
{
    bootstrap::beforeApplication();
    QQmlEngine engine;
    bootstrap::prepareEngine(engine);
    QQmlComponent c(&engine);
    c.setData(kScene, QUrl(QStringLiteral("qrc:/Quillbay/Test/StillCopyScene.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(c.create()));
    QVERIFY2(window, qPrintable(c.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(100);
    QImage img = window->grabWindow().convertToFormat(QImage::Format_RGB32);

    // Whole, at its size: the reference drawn directly, pixel for pixel (the software
    // renderer's text edges vary by a level or two from one drawing to the next; a flip or a
    // shift differs by far more).
    QVERIFY(worst(img, {10, 10}, {300, 10}, {200, 100}) <= 6);
    // Clipped to 120 x 100 from x 30 of the picture; nothing beyond the clip.
    QVERIFY(worst(img, {40, 10}, {300, 150}, {120, 100}) <= 6);
    QCOMPARE(img.pixel(430, 170), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(299, 170), qRgb(0, 0, 0));
    // Half size: scaled, upright (red above blue, the white square top left).
    QVERIFY(near(img.pixel(80, 160), QColor(0xc0, 0, 0)));
    QVERIFY(near(img.pixel(80, 190), QColor(0, 0, 0xc0)));
    QVERIFY(near(img.pixel(20, 160), QColor(255, 255, 255), 40));
    QCOMPARE(img.pixel(115, 170), qRgb(0, 0, 0));

    // A change in the picture reaches the copy.
    auto *picture = window->findChild<QQuickItem *>(QStringLiteral("picture"));
    QVERIFY(picture);
    QQmlProperty(picture, QStringLiteral("band.color")).write(QColor(0, 0xc0, 0));
    QTRY_VERIFY(near(window->grabWindow().pixel(450, 40), QColor(0, 0xc0, 0)));
}

QTEST_MAIN(StillCopyTest)
#include "stillcopy_test.moc"
