#pragma once
// The tape screens' texts and covers for QML.
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class TapeFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The cover map (VHSCover field names) derived from a tape map.
    Q_INVOKABLE QVariantMap cover(const QVariantMap &tape) const;
    Q_INVOKABLE QString positionText(double seconds) const;
    Q_INVOKABLE QString sizeText(const QVariantMap &tape) const;
    Q_INVOKABLE QString documentsText(const QVariantMap &tape) const;
};
