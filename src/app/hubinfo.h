#pragma once
// HubInfo (QML singleton): facts of the settings for the screens.
//   HubInfo.hostName: the host part of the hub's base URL.
//   HubInfo.caFile: the extra trusted CA file of the settings (empty: none), for the players.
//   HubInfo.overscan: the title-safe inset, percent of the screen on each edge (0 to 10).
//   HubInfo.highContrast, HubInfo.reducedMotion: the contrast= and motion= settings.
//   HubInfo.market, HubInfo.marketLock: the shop's market at opening, and whether it is the only one.
// They follow the current settings: HubInfo::settingsChanged() tells every instance after
// HubSettings::setCurrent has changed them (the settings screen does).
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class HubInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString hostName READ hostName CONSTANT)
    Q_PROPERTY(QString caFile READ caFile NOTIFY changed)
    Q_PROPERTY(double overscan READ overscan NOTIFY changed)
    Q_PROPERTY(bool highContrast READ highContrast NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY changed)
    Q_PROPERTY(QString market READ market NOTIFY changed)
    Q_PROPERTY(bool marketLock READ marketLock NOTIFY changed)
public:
    explicit HubInfo(QObject *parent = nullptr);
    QString hostName() const;
    QString caFile() const;
    double overscan() const;
    bool highContrast() const;
    bool reducedMotion() const;
    QString market() const;
    bool marketLock() const;

    static void settingsChanged();   // GUI thread

signals:
    void changed();
};
