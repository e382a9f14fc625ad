#pragma once
// The tape a detail page shows: the list record it was given until the full record arrives.
// Owned by the page, so leaving the page cancels the fetch.
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "covers/cover.h"
#include "hub/records.h"

class TapeRecord : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // the list record
    Q_PROPERTY(Tape tape READ tape WRITE setTape NOTIFY tapeChanged)
    // the fetched record when there is one, else the list record; cover: its cover as shown
    Q_PROPERTY(Tape shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(VHSCover cover READ cover NOTIFY shownChanged)
    Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY shownChanged)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY shownChanged)
    Q_PROPERTY(QString documentsText READ documentsText NOTIFY shownChanged)
public:
    explicit TapeRecord(QObject *parent = nullptr);

    const Tape &tape() const { return tape_; }
    void setTape(const Tape &);
    const Tape &shown() const { return detail_ ? *detail_ : tape_; }
    const VHSCover &cover() const { return cover_; }
    bool hasDetail() const { return detail_.has_value(); }
    QString sizeText() const;
    QString documentsText() const;

    // Fetches the full record; each completed fetch replaces it (a failure drops it silently).
    Q_INVOKABLE void fetch();

signals:
    void tapeChanged();
    void shownChanged();

private:
    void update();

    Tape tape_;
    std::optional<Tape> detail_;
    VHSCover cover_;
};
