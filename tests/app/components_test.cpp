// Component tests: toolkit and door pieces drawn in a real window and read back as pixels.
#include "app/bootstrap.h"
#include "app/navigator.h"
#include "app/veneerbackground.h"
#include "state/store.h"
#include "support/deadlines.h"
#include "support/recordfixtures.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One window holding `body`, a QML snippet that sees the whole module; `store` is the Store
// registered for it (none: the engine makes its own).
struct Scene {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    explicit Scene(const QByteArray &body, Store *store = nullptr, QSize size = {1920, 1080})
    {
        Store::setInstance(store);
        bootstrap::prepareEngine(engine);
        const QByteArray qml = "import QtQuick\nimport Quillbay.Toolkit\nimport Quillbay.State\nimport "
                               "Quillbay.Covers\nimport Quillbay.Landing\nimport Quillbay.News\nimport "
                               "Quillbay.Rental\nimport Quillbay.Tape\nimport QuillbayTest\nWindow { id: "
                               "win; color: \"black\"; width: "
            + QByteArray::number(size.width()) + "; height: " + QByteArray::number(size.height()) + "\n"
            + body + "\n}\n";
        QQmlComponent c(&engine);
        c.setData(qml, QUrl(QStringLiteral("qrc:/Quillbay/Test/SceneUnderTest.qml")));
        QObject *o = c.create();
        if (!o)
            qFatal("scene failed: %s", qPrintable(c.errorString()));
        window.reset(qobject_cast<QQuickWindow *>(o));
        window->setPosition(0, 0);
        window->show();
        window->requestActivate();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not exposed");
        QTest::qWait(50);
    }
    ~Scene() { Store::setInstance(nullptr); }

    QImage grab()
    {
        QTest::qWait(30);
        return window->grabWindow().convertToFormat(QImage::Format_RGB32);
    }

    QQuickItem *item(const char *name) const
    {
        auto *i = window->findChild<QQuickItem *>(QString::fromLatin1(name));
        if (!i)
            qFatal("no item %s", name);
        return i;
    }

    QString focusName() const
    {
        QQuickItem *f = window->activeFocusItem();
        return f ? f->objectName() : QString();
    }

    void key(int k)
    {
        QTest::keyClick(window.get(), Qt::Key(k));
        QTest::qWait(30); // deferred dismissals and focus run on the next turn
    }
};

bool near(QRgb a, QColor b, int tol = 3)
{
    return std::abs(qRed(a) - b.red()) <= tol && std::abs(qGreen(a) - b.green()) <= tol
        && std::abs(qBlue(a) - b.blue()) <= tol;
}

QString rgb(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

const QList<QColor> kStandard = {QColor(192, 192, 192), QColor(192, 192, 0), QColor(0, 192, 192),
    QColor(0, 192, 0), QColor(192, 0, 192), QColor(192, 0, 0), QColor(0, 0, 192)};
const QList<QColor> kBottom = {QColor(14, 26, 50), QColor(240, 240, 240), QColor(42, 14, 50),
    QColor(16, 16, 16), QColor(27, 27, 27), QColor(16, 16, 16)};

QColor half(QColor c)
{
    return QColor(c.red() / 2, c.green() / 2, c.blue() / 2);
}

} // namespace

class Components : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
private slots:
    // A Store the engine makes keeps its resume positions here, not in the user's settings.
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        RecordFixtures::registerType();
    }
    void colourBars_data();
    void colourBars();
    void veneerStripes();
    void veneerGrainIsMultiplied();
    void doorCardFrame();
    void doorTexts_data();
    void doorTexts();
    void arrowsFindNearestAndEnterSections();
    void presentationTakesAndReturnsFocus();
    void navigationStackPushesAndPops();
    void boxesFollowNewerRecords();
    void sameStoreTwoPresentationsDeep();
    void tunerKeepsFocusWhenStationsChange();
    void focusGuardGivesLostFocusBack();
    void emojiDrawInColour();
};

void Components::colourBars_data()
{
    QTest::addColumn<QString>("bars");
    QTest::addColumn<QList<QColor>>("colours");
    QTest::newRow("standard seven") << "Station.standardBars()" << kStandard;
    QTest::newRow("three") << "[\"#ff0000\", \"#00ff00\", \"#0000ff\"]"
                           << QList<QColor>{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    QTest::newRow("none") << "[]" << QList<QColor>{};
}

// On a 1080-high area: bands of 756, 97.2 and 226.8; top in order, middle reversed at half
// opacity over the (black) background, six fixed blocks at the bottom.
void Components::colourBars()
{
    QFETCH(QString, bars);
    QFETCH(QList<QColor>, colours);
    Scene s("ColorBars { anchors.fill: parent; bars: " + bars.toUtf8() + " }");
    const QImage img = s.grab();
    const int n = int(colours.size());
    for (int i = 0; i < n; ++i) {
        const int x = int((i + 0.5) * 1920 / n);
        QVERIFY2(near(img.pixel(x, 10), colours[i]) && near(img.pixel(x, 754), colours[i]),
            qPrintable(QStringLiteral("top block %1 is %2").arg(i).arg(rgb(img.pixel(x, 10)))));
        const QColor mid = half(colours[n - 1 - i]);
        QVERIFY2(near(img.pixel(x, 758), mid, 2) && near(img.pixel(x, 851), mid, 2),
            qPrintable(QStringLiteral("middle block %1 is %2").arg(i).arg(rgb(img.pixel(x, 800)))));
    }
    if (n == 0) {
        QCOMPARE(img.pixel(960, 300), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(960, 800), qRgb(0, 0, 0));
    }
    for (int j = 0; j < 6; ++j) {
        const int x = (j * 320) + 160;
        QVERIFY2(near(img.pixel(x, 855), kBottom[j]) && near(img.pixel(x, 1079), kBottom[j]),
            qPrintable(QStringLiteral("bottom block %1 is %2").arg(j).arg(rgb(img.pixel(x, 900)))));
    }
    // Blocks meet with no seam: the pixel columns either side of a top-band boundary.
    if (n == 7) {
        const int edge = 1920 * 3 / 7; // between cyan and green
        QVERIFY(near(img.pixel(edge - 1, 300), colours[2]));
        QVERIFY(near(img.pixel(edge + 1, 300), colours[3]));
    }
}

void Components::veneerStripes()
{
    // The sequence's first stripes, worked out by hand from its seed.
    const QList<VeneerStripe> first = VeneerBackground::stripes(30);
    const QList<VeneerStripe> expected
        = {{0, 2, 0.08}, {4, 1, 0.03}, {11, 1, 0.05}, {14, 3, 0.04}, {21, 2, 0.09}, {28, 3, 0.05}};
    QCOMPARE(first.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(first[i].x, expected[i].x);
        QCOMPARE(first[i].width, expected[i].width);
        QVERIFY(qAbs(first[i].opacity - expected[i].opacity) < 1e-9);
    }
    // Wider panels repeat the narrower one's stripes and add more; every stripe is 1-3 wide,
    // 3-9 after the previous, 0.03-0.09 dark, and the last starts inside the width.
    const auto narrow = VeneerBackground::stripes(300), wide = VeneerBackground::stripes(620);
    QVERIFY(wide.size() > narrow.size());
    for (int i = 0; i < narrow.size(); ++i)
        QCOMPARE(wide[i].x, narrow[i].x);
    for (int i = 0; i < wide.size(); ++i) {
        QVERIFY(wide[i].width >= 1 && wide[i].width <= 3);
        QVERIFY(wide[i].opacity >= 0.03 - 1e-9 && wide[i].opacity <= 0.09 + 1e-9);
        if (i > 0)
            QVERIFY(wide[i].x - wide[i - 1].x >= 3 && wide[i].x - wide[i - 1].x <= 9);
    }
    QVERIFY(wide.last().x < 620);
    QVERIFY(VeneerBackground::stripes(0).isEmpty());
    QVERIFY(VeneerBackground::stripes(-4).isEmpty());
    QCOMPARE(VeneerBackground::stripes(0.5).size(), 1);
}

// Drawn to an image: stripe columns are the gradient darkened by (1 - opacity); gap columns
// are the bare gradient; a zero-width panel draws nothing.
void Components::veneerGrainIsMultiplied()
{
    // The panel painted into a clear image of its own size (at least 4 x 4).
    const auto painted = [](VeneerBackground &panel, QSize size) {
        panel.setSize(QSizeF(size));
        QImage img(size.expandedTo(QSize(4, 4)), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        panel.paint(&p);
        return img;
    };
    VeneerBackground v;
    const QImage img = painted(v, QSize(40, 40));
    // Top-left corner is walnut (92, 64, 51); column 0 carries a 0.08 stripe, columns 2-3 none.
    const QRgb stripe = img.pixel(0, 0), bare = img.pixel(2, 0);
    QVERIFY2(near(bare, QColor(92, 64, 51), 4), qPrintable(rgb(bare)));
    QVERIFY2(
        near(stripe, QColor(int(92 * 0.92), int(64 * 0.92), int(51 * 0.92)), 3), qPrintable(rgb(stripe)));
    // Column 4 (a 0.03 stripe) is lighter than column 0's 0.08 but darker than the gaps beside it.
    QVERIFY(qRed(img.pixel(4, 0)) < qRed(img.pixel(3, 0)));
    QVERIFY(qRed(img.pixel(5, 0)) > qRed(img.pixel(4, 0)) - 1);
    // Identical panels draw identically.
    QCOMPARE(painted(v, QSize(40, 40)), img);

    VeneerBackground empty;
    QCOMPARE(painted(empty, QSize(0, 40)).pixel(0, 0), qRgba(0, 0, 0, 0));
}

// The 620 x 620 frame: clipped to rounded corners of 24, a visible border on the edge, the
// content inset by 36.
void Components::doorCardFrame()
{
    Scene s(R"(
        NewsDoor { objectName: "news"; x: 100; y: 100 }
        StoreDoor { objectName: "store"; x: 1000; y: 100 }
    )");
    const QImage img = s.grab();
    for (const char *name : {"news", "store"}) {
        QQuickItem *door = s.item(name);
        QCOMPARE(door->width(), 620.0);
        QCOMPARE(door->height(), 620.0);
        const int x0 = int(door->x()), y0 = int(door->y());
        // Outside the rounded corner: the window shows; just inside the straight edges: the card.
        QCOMPARE(img.pixel(x0 + 2, y0 + 2), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(x0 + 617, y0 + 617), qRgb(0, 0, 0));
        QVERIFY(img.pixel(x0 + 310, y0 + 1) != qRgb(0, 0, 0));
        QCOMPARE(img.pixel(x0 - 1, y0 + 310), qRgb(0, 0, 0));
        QCOMPARE(img.pixel(x0 + 620, y0 + 310), qRgb(0, 0, 0));
        // The border is lighter than the card just inside it.
        const QRgb edge = img.pixel(x0 + 310, y0), inside = img.pixel(x0 + 310, y0 + 6);
        QVERIFY2(qRed(edge) > qRed(inside) + 8,
            qPrintable(QStringLiteral("%1 vs %2").arg(rgb(edge), rgb(inside))));
    }
    // News door: the screen's bezel (ink) sits at the 36 inset, colour bars inside it.
    QQuickItem *screen = s.item("newsScreen");
    const QPointF at = screen->mapToItem(s.item("news"), QPointF(0, 0));
    QCOMPARE(at.x(), 36.0);
    QCOMPARE(screen->width(), 548.0);
    QCOMPARE(screen->height(), 190.0);
    const int sy = int(100 + at.y() + 95);
    QVERIFY2(near(img.pixel(100 + 36 + 1, sy), QColor(38, 36, 31), 4), qPrintable(rgb(img.pixel(137, sy))));
    const QRgb grey = img.pixel(100 + 36 + 20, sy); // grey bar at 85 % over the dark screen
    QVERIFY2(qRed(grey) > 150 && qAbs(qRed(grey) - qBlue(grey)) < 12, qPrintable(rgb(grey)));
    // Store door: the shelf plank is gold along the shelf's bottom edge.
    QQuickItem *shelf = s.item("storeShelf");
    const QPointF sh = shelf->mapToItem(s.item("store"), QPointF(0, 0));
    QCOMPARE(sh.x(), 36.0);
    const QRgb plank = img.pixel(1000 + 36 + 100, int(100 + sh.y() + 188));
    QVERIFY2(qRed(plank) > 180 && qGreen(plank) > 140 && qBlue(plank) < 80, qPrintable(rgb(plank)));
}

void Components::doorTexts_data()
{
    QTest::addColumn<QByteArray>("door");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");
    QTest::newRow("before any status") << QByteArray("NewsDoor { news: Records.news({}) }") << "doorLine"
                                       << "The tower is dark. Colour bars and a countdown until it isn't.";
    QTest::newRow("dark, next broadcast")
        << QByteArray(
               "NewsDoor { news: Records.news({ towerLive: false, nextBroadcastLabel: \"Tue 5:00 PM\" }) }")
        << "doorLine" << QString::fromUtf8("Next broadcast \u00b7 Tue 5:00 PM");
    QTest::newRow("live, no title") << QByteArray(
        "NewsDoor { news: Records.news({ towerLive: true, programTitle: \"\" }) }")
                                    << "doorLine" << QString::fromUtf8("The tower is lit \u2014 tune in.");
    QTest::newRow("live, title") << QByteArray(
        "NewsDoor { news: Records.news({ towerLive: true, programTitle: \"<b>Budget</b>\" }) }")
                                 << "doorLine"
                                 << "<b>Budget</b>";
    QTest::newRow("tagline") << QByteArray("NewsDoor { news: Records.news({ tagline: \"Harbour TV\" }) }")
                             << "tagline"
                             << "Harbour TV";
    QTest::newRow("no tapes") << QByteArray("StoreDoor { tapes: 0; markets: 3 }") << "stockLine"
                              << QString::fromUtf8("Checking what's on the shelf\u2026");
    QTest::newRow("negative tapes") << QByteArray("StoreDoor { tapes: -5; markets: 1 }") << "stockLine"
                                    << QString::fromUtf8("Checking what's on the shelf\u2026");
    QTest::newRow("one of each") << QByteArray("StoreDoor { tapes: 1; markets: 1 }") << "stockLine"
                                 << QString::fromUtf8(
                                        "1 tapes in stock \u00b7 1 market \u00b7 every one plays right here");
    QTest::newRow("420 in 3") << QByteArray("StoreDoor { tapes: 420; markets: 3 }") << "stockLine"
                              << QString::fromUtf8(
                                     "420 tapes in stock \u00b7 3 markets \u00b7 every one plays right here");
    QTest::newRow("no markets") << QByteArray("StoreDoor { tapes: 9; markets: 0 }") << "stockLine"
                                << QString::fromUtf8(
                                       "9 tapes in stock \u00b7 0 markets \u00b7 every one plays right here");
}

void Components::doorTexts()
{
    QFETCH(QByteArray, door);
    QFETCH(QString, property);
    QFETCH(QString, expected);
    door.insert(door.indexOf("{ ") + 2, "objectName: \"door\"; ");
    Scene s(door);
    QCOMPARE(s.item("door")->property(property.toLatin1()).toString(), expected);
}

// A row of two, a section of two to the right, one below: arrows pick the nearest in line;
// entering the section lands on its member nearest to where focus came from.
void Components::arrowsFindNearestAndEnterSections()
{
    Scene s(R"(
        FocusScope {
            id: root; anchors.fill: parent; focus: true
            Keys.onPressed: (e) => { const c = Remote.command(e); if (Remote.isArrow(c)) { Navigator.move(root, c); e.accepted = true } }
            Focusable { objectName: "a"; x: 100; y: 100; width: 200; height: 200 }
            Focusable { objectName: "b"; x: 400; y: 100; width: 200; height: 200 }
            Focusable { objectName: "low"; x: 420; y: 700; width: 200; height: 100 }
            Focusable { objectName: "hidden"; x: 250; y: 100; width: 100; height: 100; visible: false }
            FocusSection {
                x: 1000; y: 150; width: 300; height: 1000
                Focusable { objectName: "s1"; x: 0; y: 0; width: 300; height: 150 }
                Focusable { objectName: "s2"; x: 0; y: 800; width: 300; height: 150 }
            }
        }
    )");
    QVERIFY(s.window->findChild<QQuickItem *>(QStringLiteral("a")));
    QQuickItem *root = s.item("a")->parentItem();
    QVERIFY(Navigator().focusFirst(root));
    QCOMPARE(s.focusName(), QStringLiteral("a"));
    struct Step {
        int key;
        const char *then;
    };
    const Step steps[] = {
        {Qt::Key_Left, "a"}, // nothing further left: focus stays
        {Qt::Key_Right, "b"}, // skips the hidden one
        {Qt::Key_Down, "low"}, // b's column, below
        {Qt::Key_Right, "s2"}, // the section as one target; its member nearest to "low"
        {Qt::Key_Up, "s1"}, // inside the section, members as usual
        {Qt::Key_Left, "b"}, {Qt::Key_Right, "s1"}, // from b, the nearer member is the upper one
    };
    for (const Step &st : steps) {
        s.key(st.key);
        QCOMPARE(s.focusName(), QString::fromLatin1(st.then));
    }
}

// Presenting takes focus and covers the presenter (its screen task stops); back dismisses,
// clears the flag and gives focus back; the content's dismissRequested() does the same.
void Components::presentationTakesAndReturnsFocus()
{
    Scene s(R"(
        FocusScope {
            anchors.fill: parent; focus: true
            Keys.onPressed: (e) => { const c = Remote.command(e); if (Remote.isArrow(c)) { Navigator.move(Stage.top || canvas.baseLayer, c); e.accepted = true } }
            DesignCanvas {
                id: canvas; anchors.fill: parent
                FocusScope {
                    objectName: "presenter"; anchors.fill: parent; focus: true
                    property alias showIt: sheet.presented
                    property int starts: 0
                    property int stops: 0
                    ScreenTask { onStarted: parent.starts++; onCancelled: parent.stops++ }
                    CardButton { objectName: "first"; width: 100; height: 100; accessibleName: "first" }
                    CardButton { objectName: "opener"; x: 300; width: 100; height: 100; accessibleName: "opener"; onClicked: parent.showIt = true }
                    FullScreenPresentation {
                        id: sheet; objectName: "sheet"
                        FocusScope {
                            signal dismissRequested()
                            objectName: "content"
                            CardButton { objectName: "inner"; x: 500; y: 500; width: 100; height: 100; accessibleName: "inner"
                                         onClicked: parent.dismissRequested() }
                        }
                    }
                }
            }
        }
    )");
    QQuickItem *presenter = s.item("presenter");
    Navigator().focusFirst(presenter);
    s.key(Qt::Key_Right);
    QCOMPARE(s.focusName(), QStringLiteral("opener"));
    QCOMPARE(presenter->property("starts").toInt(), 1);

    for (int closeKey : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        s.key(Qt::Key_Return);
        QVERIFY(presenter->property("showIt").toBool());
        QCOMPARE(s.focusName(), QStringLiteral("inner"));
        QVERIFY(!presenter->isVisible()); // covered
        QCOMPARE(presenter->property("stops").toInt(), closeKey == Qt::Key_Escape ? 1 : 2);
        s.key(Qt::Key_Left); // arrows stay inside the presentation
        QCOMPARE(s.focusName(), QStringLiteral("inner"));

        s.key(closeKey); // back, or select on "inner" which asks to be dismissed
        QVERIFY(!presenter->property("showIt").toBool());
        QVERIFY(presenter->isVisible());
        QCOMPARE(s.focusName(), QStringLiteral("opener"));
    }
    QCOMPARE(presenter->property("starts").toInt(), 3);
    QVERIFY(!s.item("sheet")->isVisible());
}

// push shows TapeDetailView with the tape; back pops and restores focus; back on an empty
// path emits dismissRequested() and the presentation holding the stack closes.
void Components::navigationStackPushesAndPops()
{
    Scene s(R"(
        DesignCanvas {
            id: canvas; anchors.fill: parent
            FocusScope {
                id: presenter
                objectName: "presenter"; anchors.fill: parent; focus: true
                property int dismissals: 0
                property alias open: sheet.presented
                CardButton { objectName: "opener"; width: 100; height: 100; accessibleName: "opener"; focus: true
                             onClicked: sheet.presented = true }
                FullScreenPresentation {
                    id: sheet
                    FocusScope {
                        id: rental
                        signal dismissRequested()
                        objectName: "rental"
                        NavigationStack {
                            id: nav; objectName: "nav"; anchors.fill: parent
                            page: Component { TapeDetailView {} }
                            onDismissRequested: { presenter.dismissals++; rental.dismissRequested() }
                            CardButton { objectName: "box"; width: 100; height: 100; accessibleName: "box"
                                         onClicked: nav.push(Records.tape({ id: 7, title: "Harbour board" })) }
                        }
                    }
                }
            }
        }
    )");
    s.item("opener")->forceActiveFocus();
    s.key(Qt::Key_Return);
    QCOMPARE(s.focusName(), QStringLiteral("box"));
    QQuickItem *nav = s.item("nav");
    s.key(Qt::Key_Return);
    QCOMPARE(nav->property("depth").toInt(), 1);
    auto *page = nav->property("currentPage").value<QQuickItem *>();
    QVERIFY(page);
    QVERIFY(QByteArray(page->metaObject()->className()).startsWith("TapeDetailView"));
    QCOMPARE(page->property("tape").value<Tape>().id, 7);
    QVERIFY(page->isVisible());
    QVERIFY(!s.item("box")->isVisible());

    s.key(Qt::Key_Escape);
    QCOMPARE(nav->property("depth").toInt(), 0);
    QCOMPARE(s.focusName(), QStringLiteral("box"));

    s.key(Qt::Key_Escape);
    QQuickItem *presenter = s.item("presenter");
    QCOMPARE(presenter->property("dismissals").toInt(), 1);
    QVERIFY(!presenter->property("open").toBool());
    QVERIFY(presenter->isVisible());
    QCOMPARE(s.focusName(), QStringLiteral("opener"));
}

// A box already made follows its row: a newer record of the same tape (same id) reaches the
// delegate's typed tape, and a shown cover's fields read as the model keeps them.
void Components::boxesFollowNewerRecords()
{
    Tape tape;
    tape.id = 3;
    tape.title = QStringLiteral("City Council 3");
    CoversModel boxes;
    boxes.setTapes({tape});
    Scene s(R"(
        ListView {
            objectName: "strip"; width: 400; height: 100
            delegate: Item {
                required property tape tape
                required property cover cover
                objectName: "box"; width: 100; height: 100
                property string title: tape.title
                property string spine: cover.spineTitle
            }
        }
    )");
    QQuickItem *strip = s.item("strip");
    strip->setProperty("model", QVariant::fromValue(&boxes));
    QQuickItem *box = nullptr;
    QTRY_VERIFY(
        QMetaObject::invokeMethod(strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, box), Q_ARG(int, 0))
        && box);
    QCOMPARE(box->property("title").toString(), QStringLiteral("City Council 3"));
    QCOMPARE(box->property("spine").toString(), boxes.cover(0).spineTitle);
    Tape corrected = tape;
    corrected.title = QStringLiteral("City Council 3, corrected");
    boxes.updateTapes({3}, {{3, corrected}});
    QTRY_COMPARE(box->property("title").toString(), QStringLiteral("City Council 3, corrected"));
}

// The one Store reaches a screen two presentations deep: same object, changes seen there.
// Without a registered Store the engine makes one of its own and deletes it with itself.
void Components::sameStoreTwoPresentationsDeep()
{
    QPointer<QObject> own;
    {
        Scene bare("Item { objectName: \"bare\"; property var seen: Store }");
        own = bare.item("bare")->property("seen").value<QObject *>();
        QVERIFY(qobject_cast<Store *>(own));
    }
    QVERIFY(own.isNull());

    Store store(nullptr);
    Scene s(R"(
        DesignCanvas {
            anchors.fill: parent
            FocusScope {
                anchors.fill: parent
                property var seen: Store
                objectName: "landing"
                Component.onCompleted: outer.presented = true
                FullScreenPresentation {
                    id: outer
                    FocusScope {
                        Component.onCompleted: inner.presented = true
                        FullScreenPresentation {
                            id: inner
                            FocusScope {
                                objectName: "deep"
                                property var seen: Store
                                property string market: Store.market
                            }
                        }
                    }
                }
            }
        }
    )",
        &store);
    QTest::qWait(50);
    QQuickItem *deep = s.item("deep");
    QCOMPARE(deep->property("seen").value<QObject *>(), &store);
    QCOMPARE(s.item("landing")->property("seen").value<QObject *>(), &store);
    store.setMarket(QStringLiteral("harbour-county"));
    QCOMPARE(deep->property("market").toString(), QStringLiteral("harbour-county"));
}

// A new station list rebuilds the strip's buttons while one has focus: focus stays on the same
// station (by path), or goes to the first when that station is gone; select and arrows still work.
void Components::tunerKeepsFocusWhenStationsChange()
{
    Scene s(R"(
        FocusScope {
            id: root; anchors.fill: parent; focus: true
            Keys.onPressed: (e) => { const c = Remote.command(e); if (Remote.isArrow(c)) { Navigator.move(root, c); e.accepted = true } }
            property string picked
            TunerStrip {
                objectName: "strip"; width: parent.width; focus: true
                stations: [{ number: "5", label: "News", path: "/live/news" },
                           { number: "7", label: "Weather", path: "/live/weather" },
                           { number: "9", label: "Harbor", path: "/live/harbor" }]
                onPick: (station) => root.picked = station.path
            }
        }
    )");
    QQuickItem *strip = s.item("strip");
    const auto focused = [&] {
        QQuickItem *f = s.window->activeFocusItem();
        return f ? f->property("accessibleName").toString() : QString();
    };
    QVERIFY(Navigator().focusFirst(strip));
    s.key(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("Channel 7, Weather"));

    const auto station = [](const char *number, const char *label, const char *path) {
        return QVariantMap{{"number", number}, {"label", label}, {"path", path}};
    };
    strip->setProperty("stations",
        QVariantList{station("3", "Council", "/live/council"), station("5", "News", "/live/news"),
            station("7", "Weather radar", "/live/weather"), station("9", "Harbor", "/live/harbor")});
    QTest::qWait(30);
    QCOMPARE(focused(), QStringLiteral("Channel 7, Weather radar")); // same path, new button
    s.key(Qt::Key_Return);
    QCOMPARE(strip->parentItem()->property("picked").toString(), QStringLiteral("/live/weather"));
    s.key(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("Channel 9, Harbor"));

    strip->setProperty("stations",
        QVariantList{station("3", "Council", "/live/council"), station("5", "News", "/live/news")});
    QTest::qWait(30);
    QCOMPARE(focused(), QStringLiteral("Channel 3, Council")); // its station gone: the first
    s.key(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("Channel 5, News"));
}

// Focus outside the front screen, or on a hidden item, goes back to the screen's first element:
// after a focus change, on the next turn; before a key, at once, so that key lands. The first
// repair is a warning, the later ones are not; focus on the screen itself is left alone.
void Components::focusGuardGivesLostFocusBack()
{
    Scene s(R"(
        Item {
            anchors.fill: parent
            FocusScope {
                id: screen; objectName: "screen"; anchors.fill: parent; focus: true
                property int activations: 0
                Focusable { objectName: "first"; x: 100; y: 100; width: 100; height: 100; onActivated: screen.activations++ }
                Focusable { objectName: "second"; x: 300; y: 100; width: 100; height: 100 }
                FocusScope { objectName: "pane"; x: 500; width: 100; height: 100 }
            }
            Item {
                visible: false
                FocusScope { objectName: "stale"; width: 10; height: 10 }
            }
            FocusGuard { objectName: "guard"; window: win; top: screen }
        }
    )");
    QObject *guard = s.window->findChild<QObject *>(QStringLiteral("guard"));
    QVERIFY(guard);
    QQuickItem *screen = s.item("screen");
    s.item("second")->forceActiveFocus();
    QTest::qWait(30);
    QCOMPARE(guard->property("repairs").toInt(), 0);

    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("focus was on .*stale.*given to .*first")));
    s.item("stale")->forceActiveFocus();
    QTRY_COMPARE(s.focusName(), QStringLiteral("first"));
    QCOMPARE(guard->property("repairs").toInt(), 1);

    // Hidden under focus (no focus change): the next key repairs first, then reaches "first".
    s.item("second")->forceActiveFocus();
    QTest::qWait(30);
    s.item("second")->setVisible(false);
    s.key(Qt::Key_Return);
    QCOMPARE(s.focusName(), QStringLiteral("first"));
    QCOMPARE(screen->property("activations").toInt(), 1);
    QCOMPARE(guard->property("repairs").toInt(), 2);

    s.item("pane")->forceActiveFocus(); // inside the screen, if on no element: left alone
    QTest::qWait(30);
    QCOMPARE(s.focusName(), QStringLiteral("pane"));
    QCOMPARE(guard->property("repairs").toInt(), 2);
}

// Hub texts with emoji: drawn from the colour emoji font, not as boxes or monochrome symbols.
void Components::emojiDrawInColour()
{
    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("Noto Color Emoji")),
        "fonts-noto-color-emoji is not installed (scripts/packages.txt)");
    bootstrap::useEmojiFallback();
    Scene s(R"(
        Column {
            PlainText { objectName: "Inter"; text: "A \u{1F600}"; font.family: Station.systemFont; font.pixelSize: 80; color: "white" }
            PlainText { objectName: "JetBrains Mono"; text: "A \u{1F600}"; font.family: Station.monoFont; font.pixelSize: 80; color: "white" }
            PlainText { objectName: "Liberation Serif"; text: "A \u{1F600}"; font.family: Station.serifFont; font.pixelSize: 80; color: "white" }
        }
    )");
    const QImage img = s.grab();
    for (const char *family : {"Inter", "JetBrains Mono", "Liberation Serif"}) {
        QQuickItem *line = s.item(family);
        const QRect r = line->mapRectToScene(QRectF(0, 0, line->width(), line->height())).toRect();
        int coloured = 0; // the face is yellow: far more red and green than blue
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = img.pixel(x, y);
                coloured += qRed(p) > 180 && qGreen(p) > 120 && qBlue(p) < 90;
            }
        QVERIFY2(coloured > 200, family);
    }
}

QTEST_MAIN(Components)
#include "components_test.moc"
