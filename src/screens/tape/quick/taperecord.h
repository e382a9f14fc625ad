#pragma once
// The tape a detail page shows: the list record it was given until the full record arrives.
// Owned by the page, so leaving the page cancels the fetch.
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "hub/records.h"

class TapeRecord : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // the list record (a tape map)
    Q_PROPERTY(QVariantMap tape READ tape WRITE setTape NOTIFY tapeChanged)
    // the fetched record when there is one, else the list record
    Q_PROPERTY(QVariantMap shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QVariantMap cover READ cover NOTIFY shownChanged)
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY shownChanged)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY shownChanged)
    Q_PROPERTY(QString documentsText READ documentsText NOTIFY shownChanged)
public:
    explicit TapeRecord(QObject *parent = nullptr);

    QVariantMap tape() const { return tapeMap_; }
    void setTape(const QVariantMap &);
    QVariantMap shown() const;
    QVariantMap cover() const { return cover_; }
    bool hasDetail() const { return detail_.has_value(); }
    QString sizeText() const;
    QString documentsText() const;

    // Fetches the full record; each completed fetch replaces it (a failure drops it silently).
    Q_INVOKABLE void fetch();

signals:
    void tapeChanged();
    void shownChanged();

private:
    const Tape &shownTape() const { return detail_ ? *detail_ : tape_; }
    void update();

    QVariantMap tapeMap_;
    Tape tape_;
    std::optional<Tape> detail_;
    QVariantMap detailMap_;
    QVariantMap cover_;
};
