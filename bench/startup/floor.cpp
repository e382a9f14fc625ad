// The floor: the smallest Qt Quick program that opens a window with a text in it. It reports
// its first frame the same way quillbaytv does (QUILLBAY_REPORT_FIRST_FRAME), with the same code.
#include "app/diagnostics.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 1920; height: 1080; color: "#0b1026"
            Text { anchors.centerIn: parent; text: "Floor"; color: "white"; font.pixelSize: 48 }
        }
    )");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    diagnostics::watch(window);
    window->show();
    return app.exec();
}
