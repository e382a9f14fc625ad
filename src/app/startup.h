#pragma once
// Startup (QML singleton): Startup.ready is false from launch until the first frame is on
// screen, then true for good (always true where nobody holds it, as in tests). ScreenTasks
// wait for it, so the first frame is not held up by the work the screens start.
// Startup.reportDrawn(window, what): once the next frame of window is on screen, logs "<what>
// on screen <ms> ms after start" at debug level on quillbay.app and, with
// QUILLBAY_REPORT_FIRST_FRAME set (the start-up benchmark), prints "drawn <what>" on stdout.
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

class Startup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
public:
    explicit Startup(QObject *parent = nullptr);
    bool ready() const;

    static void hold(); // before the engine loads the first screen
    static void release(); // once the first frame is shown (GUI thread)

    Q_INVOKABLE void reportDrawn(QQuickWindow *window, const QString &what);
    // Milliseconds since the process started (to the kernel's clock tick).
    static qint64 sinceStartMs();

signals:
    void readyChanged();
};
