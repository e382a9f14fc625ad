// A window holding one QML file of the test's choosing, with the test's arguments as the
// root-context property "args" (a map of --key value pairs).
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlEngineExtensionPlugin>
#include <QVariantMap>

Q_IMPORT_QML_PLUGIN(QuillbayPlugin)

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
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
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.rootContext()->setContextProperty(QStringLiteral("args"), args);
    engine.load(QUrl::fromLocalFile(qml));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
