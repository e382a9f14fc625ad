#pragma once
// HubInfo (QML singleton): facts of the settings for the screens.
//   HubInfo.hostName: the host part of the hub's base URL.
//   HubInfo.caFile: the extra trusted CA file of the settings (empty: none), for the players.
//   HubInfo.overscan: the title-safe inset, percent of the screen on each edge (0 to 10).
//   HubInfo.highContrast, HubInfo.reducedMotion: the contrast= and motion= settings.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class HubInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString hostName READ hostName CONSTANT)
    Q_PROPERTY(QString caFile READ caFile CONSTANT)
    Q_PROPERTY(double overscan READ overscan CONSTANT)
    Q_PROPERTY(bool highContrast READ highContrast CONSTANT)
    Q_PROPERTY(bool reducedMotion READ reducedMotion CONSTANT)
public:
    explicit HubInfo(QObject *parent = nullptr) : QObject(parent) {}
    QString hostName() const;
    QString caFile() const;
    double overscan() const;
    bool highContrast() const;
    bool reducedMotion() const;
};
