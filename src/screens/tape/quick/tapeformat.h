#pragma once
// TapeFormat (QML singleton): what the tape screens derive from a tape or a cover: the cover,
// the stream's address, position texts, the player's information panel lines.
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "covers/cover.h"
#include "hub/records.h"

class TapeFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The tape's cover as shown, for a screen given only the tape.
    Q_INVOKABLE static VHSCover cover(const Tape &tape);

    // The stream's absolute URL; empty when the tape has no stream path or it doesn't resolve.
    Q_INVOKABLE static QUrl streamURL(const Tape &tape);

    Q_INVOKABLE static QString positionText(double seconds);
    Q_INVOKABLE static QString remainingText(double position, double duration);
    Q_INVOKABLE static QString runningTimeText(double derivedMinutes, double realSeconds);

    // The panel's lines as [{key, label, value}]: title, subtitle (genre · body), description
    // (synopsis), publisher; only those whose value is not empty.
    Q_INVOKABLE static QVariantList metadata(const VHSCover &cover);
};
