// A window holding one QML file of the test's choosing (--qml FILE), with the other --key value
// arguments as the root-context map "args", the hub settings taken from the same command line
// (--hub, --ca-file) and the Store registered for QML.
#include "app/bootstrap.h"
#include "hub/settings.h"
#include "state/store.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSettings>
#include <QVariantMap>
#include <cstdio>

int main(int argc, char **argv)
{
    bootstrap::beforeApplication();
    QGuiApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("quillbay"));
    app.setApplicationName(QStringLiteral("quillbaytv"));
    QVariantMap args;
    const QStringList list = app.arguments();
    QString qml;
    for (int i = 1; i + 1 < list.size(); i += 2) {
        const QString key = list[i].mid(2);
        if (key == QLatin1String("qml"))
            qml = list[i + 1];
        else
            args.insert(key, list[i + 1]);
    }
    auto settings = HubSettings::load(list);
    if (auto *error = std::get_if<QString>(&settings)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 2;
    }
    HubSettings::setCurrent(std::get<HubSettings>(settings));

    Store store(nullptr);
    Store::setInstance(&store);
    QQmlApplicationEngine engine;
    bootstrap::prepareEngine(engine);
    engine.rootContext()->setContextProperty(QStringLiteral("args"), args);
    engine.load(QUrl::fromLocalFile(qml));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
