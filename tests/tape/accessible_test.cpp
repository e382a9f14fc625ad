// What assistive technology reads of the tape screens' pieces: the transcript passages and the
// player's transport controls, through the real accessibility interfaces of a shown window.
#include "app/bootstrap.h"
#include "support/deadlines.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// A shown window around a piece of QML. The engine is declared before the window because members
// are destroyed in reverse order, and the window's objects must go while their engine still
// exists.
struct Scene {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    explicit Scene(const QByteArray &body)
    {
        bootstrap::prepareEngine(engine);
        QQmlComponent c(&engine);
        c.setData(
            "import QtQuick\nimport Quillbay.Tape\nWindow { width: 1920; height: 1080\n" + body + "\n}\n",
            QUrl(QStringLiteral("qrc:/Quillbay/Test/AccessibleScene.qml")));
        // The cast gives null both when creation fails and when the root is no QQuickWindow. A
        // constructor can't return a failure, so either ends the run with the component's errors.
        window.reset(qobject_cast<QQuickWindow *>(c.create()));
        if (!window)
            qFatal("scene failed: %s", qPrintable(c.errorString()));
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not exposed");
    }

    // Looks the item up by objectName through all levels; null when no item has that name.
    QQuickItem *item(const char *name) const
    {
        return window->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
};

// Role and name of every element under `from`, depth first.
void collect(QAccessibleInterface *from, QList<QPair<QAccessible::Role, QString>> &out)
{
    // `from` itself is left out: the caller checks it on its own. A child is recorded before its
    // own children.
    for (int i = 0; i < from->childCount(); ++i) {
        QAccessibleInterface *c = from->child(i);
        out.append({c->role(), c->text(QAccessible::Name)});
        collect(c, out);
    }
}

} // namespace

class Accessible : public QObject {
    Q_OBJECT
private slots:
    void passageIsAFocusableParagraph()
    {
        Scene s("Column { width: 1600\n"
                "  TranscriptPassage { objectName: \"first\"; width: 1600; text: \"Call to order.\"; focus: "
                "true }\n"
                "  TranscriptPassage { objectName: \"second\"; width: 1600; text: \"Roll call.\" } }");
        QAccessibleInterface *first = QAccessible::queryAccessibleInterface(s.item("first"));
        QAccessibleInterface *second = QAccessible::queryAccessibleInterface(s.item("second"));
        // QVERIFY leaves the test function on failure, so the lines below never follow a null
        // interface.
        QVERIFY(first && second);
        QCOMPARE(first->role(), QAccessible::Paragraph);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Call to order."));
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Roll call."));
        QVERIFY(first->state().focusable);
        QVERIFY(first->state().focused);
        QVERIFY(!second->state().focused);
        QCOMPARE(first->childCount(), 0); // the text is the passage's name, not a second element

        s.item("second")->forceActiveFocus();
        // The focus state may change only after events are handled, so this check is retried while
        // the event loop turns. Once it holds, the first passage must have lost the focus.
        QTRY_VERIFY(second->state().focused);
        QVERIFY(!first->state().focused);
    }

    void transportControlsAreNamed()
    {
        Scene s("TransportControls { objectName: \"controls\"; anchors.fill: parent; shown: true }");
        QAccessibleInterface *controls = QAccessible::queryAccessibleInterface(s.item("controls"));
        QVERIFY(controls);
        QCOMPARE(controls->role(), QAccessible::ToolBar);
        QCOMPARE(controls->text(QAccessible::Name), QStringLiteral("Playback"));
        QList<QPair<QAccessible::Role, QString>> parts;
        collect(controls, parts);
        // Role and name are compared as a pair, so the right name on the wrong kind of element
        // fails too. Other elements may be present, in whatever order.
        for (const auto &want : {qMakePair(QAccessible::ProgressBar, QStringLiteral("Position")),
                 // no player: nothing has played yet, and the running time is unknown
                 qMakePair(QAccessible::Indicator, QStringLiteral("Loading")),
                 qMakePair(QAccessible::StaticText, QStringLiteral("Elapsed 0:00"))})
            QVERIFY2(parts.contains(want), qPrintable(want.second));
        // The list holds nested elements as well, so a nameless one fails at whatever depth it
        // sits.
        for (const auto &p : parts)
            QVERIFY2(!p.second.isEmpty(), "an unnamed element among the transport controls");
    }
};

QTEST_MAIN(Accessible)
#include "accessible_test.moc"
