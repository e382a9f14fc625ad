#pragma once
// ScreenSaverInhibitor: while active, asks the desktop (org.freedesktop.ScreenSaver on the
// session bus) to hold the screensaver off; releases it when inactive or gone. Silent where
// there is no session bus or no such service. reason is what the desktop may show ("Playing a
// tape" unless set); it is taken when the hold is asked for.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QDBusPendingCallWatcher;

class ScreenSaverInhibitor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // Whether the desktop holds an inhibition for us right now.
    Q_PROPERTY(bool held READ held NOTIFY heldChanged)
    Q_PROPERTY(QString reason READ reason WRITE setReason NOTIFY reasonChanged)
public:
    explicit ScreenSaverInhibitor(QObject *parent = nullptr);
    ~ScreenSaverInhibitor() override;

    bool active() const { return active_; }
    void setActive(bool);
    bool held() const { return cookie_ != 0; }

    QString reason() const { return reason_; }
    void setReason(const QString &);

signals:
    void activeChanged();
    void heldChanged();
    void reasonChanged();

private:
    void inhibit();
    void release();

    bool active_ = false;
    QDBusPendingCallWatcher *pending_ = nullptr;
    uint cookie_ = 0;
    QString reason_ = QStringLiteral("Playing a tape");
};
