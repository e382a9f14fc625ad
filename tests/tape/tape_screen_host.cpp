// tape_screen_host: one tape screen in the application's own root scene (design canvas, remote
// keys, focus movement, the Store, the hub client), so the end-to-end tests reach a screen
// directly. Arguments: --hub URL, --screen search|detail|transcript, --tape JSON (a tape map).
#include "hub/settings.h"
#include "state/store.h"

#include <QFont>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuillbayPlugin)

namespace {

QString value(const QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

const char *kScene = R"(
import QtQuick
import Quillbay
Window {
    visible: true
    width: 1920; height: 1080
    color: "black"
    title: "QuillbayTV"
    property var tapeMap: ({})
    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onPressed: (event) => {
            const c = Remote.command(event)
            if (Remote.isArrow(c)) {
                Navigator.move(Stage.top || canvas.baseLayer, c)
                event.accepted = true
            }
        }
        DesignCanvas {
            id: canvas
            anchors.fill: parent
            %1
        }
    }
}
)";

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto loaded = HubSettings::load(args);
    if (const QString *err = std::get_if<QString>(&loaded)) {
        std::fprintf(stderr, "tape_screen_host: %s\n", qPrintable(*err));
        return 2;
    }
    HubSettings::setCurrent(std::get<HubSettings>(loaded));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(24);
    app.setFont(font);

    const QString screen = value(args, QStringLiteral("--screen"));
    const QByteArray tape = value(args, QStringLiteral("--tape")).toUtf8();
    QString item;
    if (screen == QLatin1String("detail"))
        item = QStringLiteral("TapeDetailView { anchors.fill: parent; focus: true; tape: tapeMap }");
    else if (screen == QLatin1String("transcript"))
        item = QStringLiteral("TranscriptView { anchors.fill: parent; focus: true; tape: tapeMap }");
    else
        item = QStringLiteral("TapeSearchView { anchors.fill: parent; focus: true; onDismissRequested: Qt.quit() }");

    Store store(nullptr);
    Store::setInstance(&store);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("tapeMap"), QJsonDocument::fromJson(tape).toVariant()}});
    engine.loadData(QString::fromUtf8(kScene).arg(item).toUtf8(), QUrl(QStringLiteral("qrc:/tape_screen_host.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
