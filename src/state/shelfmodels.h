#pragma once
// The rental screen's list models. CoversModel: boxes, each a cover with the tape behind it (a shelf's
// strip, a search's results). ShelvesModel: the shelves of the loaded tapes, each row with its
// header texts and its own CoversModel. A first page resets them; the pages after it only
// insert rows and change the rows they touch, so views keep their current item. A box's cover is
// made once, as the screens show it (qmlrecords::shownCover), when its row is; a read hands out
// the row's cover and tape as values (their texts shared, not copied).
#include "covers/cover.h"
#include "hub/records.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What both models share: a count QML can bind to, and resets that keep it current.
class CountedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    using QAbstractListModel::QAbstractListModel;
    virtual int count() const = 0;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }

signals:
    void countChanged();

protected:
    // Runs change inside a model reset; countChanged() when the count moved.
    template <class Change> void reset(Change &&change)
    {
        const int before = count();
        beginResetModel();
        change();
        endResetModel();
        if (count() != before)
            emit countChanged();
    }
    bool isRow(const QModelIndex &index) const
    {
        return checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid);
    }
};

class CoversModel : public CountedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Store and the tape search")
public:
    // cover: the box's cover as shown (a cover); tape: the tape behind it (a tape)
    enum Role { CoverRole = Qt::UserRole + 1, TapeRole };

    using CountedListModel::CountedListModel;

    // A shelf's covers whose tape is among the shelf's tapes, in shelf order; a repeated id
    // shows the tape that came last.
    void setShelf(const Shelf &);
    // Each tape with its own cover, in order.
    void setTapes(const QList<Tape> &);
    // Adds boxes after the last: covers whose tape is in tapesByID, or each tape with its cover.
    void appendCovers(const QList<VHSCover> &covers, const QMap<qint64, Tape> &tapesByID);
    void appendTapes(const QList<Tape> &);
    // Boxes showing one of ids show its tape from tapesByID from now on.
    void updateTapes(const QSet<qint64> &ids, const QMap<qint64, Tape> &tapesByID);
    void clear();

    int count() const override { return int(rows_.size()); }
    // the shown cover: texts cut as qmlrecords::shownCover does
    const VHSCover &cover(int row) const { return rows_[row].cover; }
    const Tape &tape(int row) const { return rows_[row].tape; }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        VHSCover cover;
        Tape tape;
    };
    void replace(QList<Row> rows);
    void append(QList<Row> rows);
    QList<Row> rows_;
};

class ShelvesModel : public CountedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the Store's shelves")
public:
    // name, bodiesCaption, yearSpan: the shelf's header texts; count: every cover on the shelf
    // (the badge), covers: the shelf's CoversModel
    enum Role { NameRole = Qt::UserRole + 1, BodiesCaptionRole, YearSpanRole, CountRole, CoversRole };

    using CountedListModel::CountedListModel;

    void setShelves(const QList<Shelf> &);
    // The shelves after more tapes of the same list arrived: the shelves shown are the first
    // ones of `shelves`, with the same names, each holding at least its covers shown. They gain
    // their new covers, new shelves are appended, and boxes of a tape in `retaped` (an id seen
    // again) show its newer record. Without that shape, a reset as setShelves.
    void growShelves(const QList<Shelf> &shelves, const QSet<qint64> &retaped);

    int count() const override { return int(rows_.size()); }
    CoversModel *covers(int row) const { return rows_[row].covers; }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        QString name, bodiesCaption, yearSpan;
        int count = 0;
        CoversModel *covers = nullptr; // a child of this model
    };
    Row makeRow(const Shelf &);
    QList<Row> rows_;
};
