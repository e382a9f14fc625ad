// quillbay-screen-host: what the end-to-end tests show instead of the whole application, with
// the application's own bootstrap, Store, viewer's choices and hub client (settings from --hub, --ca-file).
//   quillbay-screen-host --screen search|detail|transcript [--tape JSON]
//       one screen in the root scene (see screenscene.h); --tape is a tape map
//   quillbay-screen-host --qml FILE [--key value ...]
//       FILE's root object, given the other pairs as its `args` map (it must declare it)
#include "app/bootstrap.h"
#include "screenscene.h"
#include "state/store.h"
#include "state/viewerchoices.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QVariantMap>
#include <cstdio>

int main(int argc, char **argv)
{
    bootstrap::beforeApplication();
    QGuiApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("quillbay"));
    app.setApplicationName(QStringLiteral("quillbaytv"));
    const QStringList list = app.arguments();
    if (!bootstrap::useSettings(list, "quillbay-screen-host"))
        return 2;
    bootstrap::applyLook(app);

    QVariantMap args;
    for (int i = 1; i + 1 < list.size(); i += 2)
        args.insert(list[i].mid(2), list[i + 1]);

    ViewerChoices choices(nullptr);
    ViewerChoices::setInstance(&choices);
    Store store(nullptr);
    Store::setInstance(&store);
    QQmlApplicationEngine engine;
    bootstrap::prepareEngine(engine);
    if (args.contains(QStringLiteral("qml"))) {
        engine.setInitialProperties({{QStringLiteral("args"), args}});
        engine.load(QUrl::fromLocalFile(args.value(QStringLiteral("qml")).toString()));
    } else {
        const QByteArray scene = screenScene(args.value(QStringLiteral("screen"), QStringLiteral("search")).toString());
        if (scene.isEmpty()) {
            std::fprintf(stderr, "quillbay-screen-host: unknown --screen\n");
            return 2;
        }
        const QByteArray tape = args.value(QStringLiteral("tape")).toString().toUtf8();
        engine.setInitialProperties({{QStringLiteral("tapeMap"), QJsonDocument::fromJson(tape).toVariant()}});
        engine.loadData(scene, QUrl(QStringLiteral("qrc:/screen_host.qml")));
    }
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
