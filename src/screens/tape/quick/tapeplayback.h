#pragma once
// TapePlayback (QML singleton): where a tape's stream is and what the player's information
// panel lists about it.
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TapePlayback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The stream's absolute URL; empty when the path is empty or doesn't resolve.
    Q_INVOKABLE static QUrl streamURL(const QString &path);

    // The cover of a tape map (field names as keys), for a caller that has only the tape.
    Q_INVOKABLE static QVariantMap coverFor(const QVariantMap &tape);

    // [{key, label, value}] from a cover map: title, subtitle (genre · body), description
    // (synopsis), publisher; only entries whose value is not empty.
    Q_INVOKABLE static QVariantList metadata(const QVariantMap &cover);
};
