#pragma once
// BoxSettings (QML singleton): the settings screen's reading and writing of the settings.
//   values: {hub, market, marketLock, language, captions, contrast, motion, overscan, cec} as
//   the current settings have them (file words: "on", "high", "reduced", a number, ...).
//   lockedBy(key): the option or variable that sets key ("--contrast", "QUILLBAY_CONTRAST"),
//   which a line in the user's file can't beat; empty when the screen may change it.
//   set(key, value): writes key=value to the user's file (atomically) and makes the settings
//   current at once; "" or the reason it could not. A value the settings refuse is not kept.
//   needsRestart(key): hub, language and cec take effect by starting the program anew (same
//   process, same arguments), which restart() does.
//   pinRequired, unlock(pin): the operator's settings-pin=.
//   canQuit: outside the kiosk session; quit() ends the program.
// setCommandLine() (main, before the first screen) gives the command line's settings they were
// read with, so that they are read again the same way.
#include "hub/settings.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class BoxSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap values READ values NOTIFY changed)
    Q_PROPERTY(bool pinRequired READ pinRequired CONSTANT)
    Q_PROPERTY(bool canQuit READ canQuit CONSTANT)
    Q_PROPERTY(QString userFile READ userFile CONSTANT)
public:
    explicit BoxSettings(QObject *parent = nullptr);
    static void setCommandLine(const Settings::CommandLine &given);

    QVariantMap values() const;
    bool pinRequired() const;
    bool canQuit() const;
    QString userFile() const;

    Q_INVOKABLE QString lockedBy(const QString &key) const;
    Q_INVOKABLE QString set(const QString &key, const QString &value);
    Q_INVOKABLE bool needsRestart(const QString &key) const;
    Q_INVOKABLE bool unlock(const QString &pin) const;
    Q_INVOKABLE void restart();
    Q_INVOKABLE void quit();

signals:
    void changed();
};
