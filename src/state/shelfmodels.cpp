#include "state/shelfmodels.h"
#include "state/qmlrecords.h"

void CoversModel::setShelf(const Shelf &shelf)
{
    QList<Row> rows;
    rows.reserve(shelf.covers.size());
    for (const VHSCover &c : shelf.covers) {
        const auto it = shelf.tapesByID.constFind(c.id);
        if (it != shelf.tapesByID.cend())
            rows.append(Row{c, *it, {}, {}});
    }
    replace(std::move(rows));
}

void CoversModel::setTapes(const QList<Tape> &tapes)
{
    QList<Row> rows;
    rows.reserve(tapes.size());
    for (const Tape &t : tapes)
        rows.append(Row{makeCover(t), t, {}, {}});
    replace(std::move(rows));
}

void CoversModel::clear()
{
    replace({});
}

void CoversModel::replace(QList<Row> rows)
{
    const int before = count();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (count() != before)
        emit countChanged();
}

int CoversModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CoversModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = rows_[index.row()];
    switch (role) {
    case CoverRole:
        if (!r.coverMap)
            r.coverMap = qmlrecords::cover(r.cover);
        return *r.coverMap;
    case TapeRole:
        if (!r.tapeMap)
            r.tapeMap = qmlrecords::tape(r.tape);
        return *r.tapeMap;
    default:
        return {};
    }
}

QHash<int, QByteArray> CoversModel::roleNames() const
{
    return {{CoverRole, "cover"}, {TapeRole, "tape"}};
}

void ShelvesModel::setShelves(const QList<Shelf> &shelves)
{
    const int before = count();
    QList<Row> rows;
    rows.reserve(shelves.size());
    for (const Shelf &s : shelves) {
        auto *covers = new CoversModel(this);
        covers->setShelf(s);
        rows.append(Row{s.name, bodiesCaption(s.covers), yearSpan(s.covers), int(s.covers.size()), covers});
    }
    beginResetModel();
    std::swap(rows_, rows);
    endResetModel();
    // The views delete the old rows' delegates later (deleteLater); their models must outlive them.
    for (const Row &r : rows)
        r.covers->deleteLater();
    if (count() != before)
        emit countChanged();
}

int ShelvesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ShelvesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = rows_[index.row()];
    switch (role) {
    case NameRole: return r.name;
    case BodiesCaptionRole: return r.bodiesCaption;
    case YearSpanRole: return r.yearSpan;
    case CountRole: return r.count;
    case CoversRole: return QVariant::fromValue(r.covers);
    default: return {};
    }
}

QHash<int, QByteArray> ShelvesModel::roleNames() const
{
    return {{NameRole, "name"},
            {BodiesCaptionRole, "bodiesCaption"},
            {YearSpanRole, "yearSpan"},
            {CountRole, "count"},
            {CoversRole, "covers"}};
}
