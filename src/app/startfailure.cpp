// The card is a small QML scene on the toolkit's own pieces (DesignCanvas, NightGradient,
// PlainText), full screen like the landing; the message is plain text.
#include "app/startfailure.h"
#include "app/applog.h"
#include "app/bootstrap.h"
#include "app/fullscreen.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>

namespace {

// The card's QML source, compiled from memory. It takes its text from startMessage, a context
// property that show() must set under exactly this name.
const char kCard[] = R"(
import QtQuick
import Quillbay.Toolkit
Window {
    color: "black"
    title: "QuillbayTV"
    DesignCanvas {
        anchors.fill: parent
        NightGradient { anchors.fill: parent }
        Column {
            x: 160; y: 240; width: 1600
            spacing: 36
            Rectangle { width: 220; height: 6; color: Station.gold }
            PlainText {
                objectName: "heading"
                width: parent.width
                text: qsTr("QuillbayTV can't start")
                font.family: Station.systemFont
                font.pixelSize: Units.fontTitle
                font.weight: Font.Bold
                color: Station.gold
            }
            PlainText {
                objectName: "message"
                width: parent.width
                text: startMessage
                wrapMode: Text.Wrap
                font.family: Station.systemFont
                font.pixelSize: Units.fontLead
                color: Station.cream
            }
            PlainText {
                width: parent.width
                text: qsTr("Correct the setting, then restart the kiosk: sudo systemctl restart quillbaytv-kiosk")
                wrapMode: Text.Wrap
                font.family: Station.monoFont
                font.pixelSize: Units.fontBody
                color: Station.legible(Station.alpha(Station.cream, 0.7))
            }
        }
    }
}
)";

} // namespace

// Blocks in the event loop while the card is up and returns that loop's exit code, or 2 if the
// card did not load. The engine is a local variable and owns the window, so both last as long as
// this call.
int startfailure::show(QGuiApplication &app, const QString &message)
{
    bootstrap::applyLook(app);
    QQmlApplicationEngine engine;
    bootstrap::prepareEngine(engine);
    // Set before loading, because the card's bindings look up startMessage as the objects are
    // created.
    engine.rootContext()->setContextProperty(QStringLiteral("startMessage"), message);
    // The URL isn't read: it names the source in QML messages and is the base for relative paths.
    engine.loadData(kCard, QUrl(QStringLiteral("qrc:/quillbaytv/StartFailure.qml")));
    // A QML error leaves no root objects, and the cast yields null for a root that isn't a window,
    // so one check covers both.
    auto *window = engine.rootObjects().isEmpty()
        ? nullptr
        : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        qCCritical(lcApp, "The start-up failure card did not load; the QML messages above say why.");
        return 2;
    }
    // The card doesn't set `visible`, so its Window stays hidden until it is shown here.
    fullscreen::show(window);
    return app.exec();
}
