#pragma once
// BoxFacts (QML singleton): what the diagnostics page shows, read afresh by facts():
//   {version, hub, lastAnswer, lastError, errorText, addresses, decoder, cec, gamepads,
//    uptime, memory, warnings: [{when, text}] newest first}
// Times are the box's local clock with how long ago ("18:40:12, 3 s ago"; "never").
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class BoxFacts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit BoxFacts(QObject *parent = nullptr) : QObject(parent) { }
    Q_INVOKABLE QVariantMap facts() const;
};
