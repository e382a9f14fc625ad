#pragma once
// Startup (QML singleton): Startup.ready is false from launch until the first frame is on
// screen, then true for good (always true where nobody holds it, as in tests). ScreenTasks
// wait for it, so the first frame is not held up by the work the screens start.
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class Startup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
public:
    explicit Startup(QObject *parent = nullptr);
    bool ready() const;

    static void hold();      // before the engine loads the first screen
    static void release();   // once the first frame is shown (GUI thread)

signals:
    void readyChanged();
};
