#pragma once
// The current settings (Settings::current()) for the screens, as two QML singletons:
//   HubInfo: hostName (the host part of the hub's base URL), caFile (the extra trusted CA file,
//   empty: none; for the players), market and marketLock (the rental screen's market at opening, and
//   whether it is the only one).
//   ViewerInfo: overscan (the title-safe inset, percent of the screen on each edge, 0 to 10),
//   highContrast and reducedMotion (the contrast= and motion= settings).
// They follow the current settings: settingsinfo::changed() tells every instance of both after
// Settings::setCurrent has changed them (the settings screen does).
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace settingsinfo {
void changed(); // GUI thread
} // namespace settingsinfo

class HubInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString hostName READ hostName CONSTANT)
    Q_PROPERTY(QString caFile READ caFile NOTIFY changed)
    Q_PROPERTY(QString market READ market NOTIFY changed)
    Q_PROPERTY(bool marketLock READ marketLock NOTIFY changed)
public:
    explicit HubInfo(QObject *parent = nullptr);
    QString hostName() const;
    QString caFile() const;
    QString market() const;
    bool marketLock() const;

signals:
    void changed();
};

class ViewerInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double overscan READ overscan NOTIFY changed)
    Q_PROPERTY(bool highContrast READ highContrast NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY changed)
public:
    explicit ViewerInfo(QObject *parent = nullptr);
    double overscan() const;
    bool highContrast() const;
    bool reducedMotion() const;

signals:
    void changed();
};
