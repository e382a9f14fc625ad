// quillbay-screen-host: what the end-to-end tests show instead of the whole application, with
// the application's own bootstrap, Store, viewer's choices and hub client (settings from --hub, --ca-file).
//   quillbay-screen-host --screen search|detail|transcript [--tape JSON]
//       one screen in the root scene (see screenscene.h); --tape is the tape's record as the hub
//       sends it, read by the program's own reader
//   quillbay-screen-host --qml FILE [--key value ...]
//       FILE's root object, given the other pairs as its `args` map (it must declare it); a root
//       with `tape` and `cover` properties is also given the tape of --id, --tapetitle, --stream
//       and a cover of --tapetitle, --genre, --body, --synopsis
#include "app/bootstrap.h"
#include "hub/records.h"
#include "screenscene.h"
#include "state/store.h"
#include "state/viewerchoices.h"

#include <QGuiApplication>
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
    const auto arg = [&](const char *key) { return args.value(QLatin1String(key)).toString(); };
    if (args.contains(QStringLiteral("qml"))) {
        engine.setInitialProperties({{QStringLiteral("args"), args}});
        engine.load(QUrl::fromLocalFile(arg("qml")));
        QObject *root = engine.rootObjects().value(0);
        if (root && root->metaObject()->indexOfProperty("tape") >= 0) {
            Tape tape;
            tape.id = args.value(QStringLiteral("id"), 1).toLongLong();
            tape.title = arg("tapetitle");
            tape.streamURLPath = arg("stream");
            VHSCover cover;
            cover.title = arg("tapetitle");
            cover.genre = arg("genre");
            cover.bodyName = arg("body");
            cover.synopsis = arg("synopsis");
            root->setProperty("tape", QVariant::fromValue(tape));
            root->setProperty("cover", QVariant::fromValue(cover));
        }
    } else {
        const QByteArray scene
            = screenScene(args.value(QStringLiteral("screen"), QStringLiteral("search")).toString());
        if (scene.isEmpty()) {
            std::fprintf(stderr, "quillbay-screen-host: unknown --screen\n");
            return 2;
        }
        Tape tape;
        if (args.contains(QStringLiteral("tape"))) {
            const std::optional<Tape> read = hubread::tapeBody(arg("tape").toUtf8());
            if (!read) {
                std::fprintf(stderr, "quillbay-screen-host: --tape is not a tape record\n");
                return 2;
            }
            tape = *read;
        }
        engine.setInitialProperties({{QStringLiteral("givenTape"), QVariant::fromValue(tape)}});
        engine.loadData(scene, QUrl(QStringLiteral("qrc:/screen_host.qml")));
    }
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
