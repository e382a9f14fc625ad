// Qt Quick Test runner for the rental components, with the Quillbay module built in.
#include <QQmlEngine>
#include "app/bootstrap.h"

#include <QtQuickTest/quicktest.h>

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { bootstrap::prepareEngine(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(rental, Setup)

#include "qml_test.moc"
