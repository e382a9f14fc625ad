// tape_screen_host: one tape screen in the application's own root scene (design canvas, remote
// keys, focus movement, the Store, the hub client), so the end-to-end tests reach a screen
// directly. Arguments: --hub URL, --screen search|detail|transcript, --tape JSON (a tape map).
#include "app/bootstrap.h"
#include "hub/settings.h"
#include "state/store.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

namespace {

// Takes the argument after the first one equal to name; empty when the name is missing or comes
// last.
QString value(const QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

// The root declares tapeMap because an initial property can only be set if it exists. The %1 takes
// the chosen screen's item.
const char *kScene = R"(
import QtQuick
import Quillbay.Toolkit
import Quillbay.Rental
import Quillbay.Tape
RootScene {
    visible: true
    width: 1920; height: 1080
    property var tapeMap: ({})
    %1
}
)";

} // namespace

int main(int argc, char **argv)
{
    bootstrap::beforeApplication();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto loaded = HubSettings::load(args);
    // load() gives either an error text or the settings; the error ends the program here with code
    // 2, before the settings are taken out below.
    if (const QString *err = std::get_if<QString>(&loaded)) {
        std::fprintf(stderr, "tape_screen_host: %s\n", qPrintable(*err));
        return 2;
    }
    HubSettings::setCurrent(std::get<HubSettings>(loaded));
    bootstrap::applyLook(app);

    const QString screen = value(args, QStringLiteral("--screen"));
    const QByteArray tape = value(args, QStringLiteral("--tape")).toUtf8();
    // Another name, or none, shows the search screen, the only one that takes no tape.
    QString item;
    if (screen == QLatin1String("detail"))
        item = QStringLiteral("TapeDetailView { anchors.fill: parent; focus: true; tape: tapeMap }");
    else if (screen == QLatin1String("transcript"))
        item = QStringLiteral("TranscriptView { anchors.fill: parent; focus: true; tape: tapeMap }");
    else
        item = QStringLiteral("TapeSearchView { anchors.fill: parent; focus: true; onDismissRequested: Qt.quit() }");

    // Declared before the engine and so destroyed after it: the QML objects never outlive the
    // Store they use.
    Store store(nullptr);
    Store::setInstance(&store);
    QQmlApplicationEngine engine;
    bootstrap::prepareEngine(engine);
    // Set while the root is being created, so the screen's `tape: tapeMap` binding has the map
    // from the start.
    engine.setInitialProperties({{QStringLiteral("tapeMap"), QJsonDocument::fromJson(tape).toVariant()}});
    engine.loadData(QString::fromUtf8(kScene).arg(item).toUtf8(), QUrl(QStringLiteral("qrc:/tape_screen_host.qml")));
    // loadData() returns nothing; a scene that failed to compile or be created shows only as a
    // missing root object.
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
