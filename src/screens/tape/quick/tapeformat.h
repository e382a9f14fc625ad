#pragma once
// TapeFormat (QML singleton): what the tape screens derive from a tape map (qmlrecords' form)
// or a cover map: the cover, the stream's address, position texts, the player's information
// panel lines.
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TapeFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The cover map of a tape map, for a screen given only the tape.
    Q_INVOKABLE static QVariantMap cover(const QVariantMap &tape);

    // The stream's absolute URL; empty when the tape has no stream path or it doesn't resolve.
    Q_INVOKABLE static QUrl streamURL(const QVariantMap &tape);

    Q_INVOKABLE static QString positionText(double seconds);
    Q_INVOKABLE static QString remainingText(double position, double duration);
    Q_INVOKABLE static QString runningTimeText(double derivedMinutes, double realSeconds);

    // [{key, label, value}] from a cover map: title, subtitle (genre · body), description
    // (synopsis), publisher; only entries whose value is not empty.
    Q_INVOKABLE static QVariantList metadata(const QVariantMap &cover);
};
