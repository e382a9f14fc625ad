#pragma once
// HubInfo (QML singleton): facts about the configured hub for display.
//   HubInfo.hostName: the host part of the hub's base URL.
//   HubInfo.caFile: the extra trusted CA file of the settings (empty: none), for the players.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class HubInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString hostName READ hostName CONSTANT)
    Q_PROPERTY(QString caFile READ caFile CONSTANT)
public:
    explicit HubInfo(QObject *parent = nullptr) : QObject(parent) {}
    QString hostName() const;
    QString caFile() const;
};
