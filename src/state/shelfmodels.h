#pragma once
// The shop's list models. CoversModel: boxes, each a cover with the tape behind it (a shelf's
// strip, a search's results). ShelvesModel: the shelves of one page of tapes, each row with its
// header texts and its own CoversModel. Both are reset as a whole when a new page arrives; a
// box's cover and tape maps are made when a view first reads them.
#include "covers/cover.h"
#include "hub/records.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <optional>

class CoversModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Store and the tape search")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // cover: a cover map (coverjson's keys); tape: the tape map behind it (hubjson's keys)
    enum Role { CoverRole = Qt::UserRole + 1, TapeRole };

    using QAbstractListModel::QAbstractListModel;

    // A shelf's covers whose tape is among the shelf's tapes, in shelf order; a repeated id
    // shows the tape that came last.
    void setShelf(const Shelf &);
    // Each tape with its own cover, in order.
    void setTapes(const QList<Tape> &);
    void clear();

    int count() const { return int(rows_.size()); }
    const VHSCover &cover(int row) const { return rows_[row].cover; }
    const Tape &tape(int row) const { return rows_[row].tape; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Row {
        VHSCover cover;
        Tape tape;
        mutable std::optional<QVariantMap> coverMap, tapeMap;
    };
    void replace(QList<Row> rows);
    QList<Row> rows_;
};

class ShelvesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the Store's shelves")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // name, bodiesCaption, yearSpan: the shelf's header texts; count: every cover on the shelf
    // (the badge), covers: the shelf's CoversModel
    enum Role { NameRole = Qt::UserRole + 1, BodiesCaptionRole, YearSpanRole, CountRole, CoversRole };

    using QAbstractListModel::QAbstractListModel;

    void setShelves(const QList<Shelf> &);

    int count() const { return int(rows_.size()); }
    CoversModel *covers(int row) const { return rows_[row].covers; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Row {
        QString name, bodiesCaption, yearSpan;
        int count = 0;
        CoversModel *covers = nullptr;   // a child of this model
    };
    QList<Row> rows_;
};
