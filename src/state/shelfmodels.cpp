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
    reset([&] { rows_ = std::move(rows); });
}

QVariant CoversModel::data(const QModelIndex &index, int role) const
{
    if (!isRow(index))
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
    QList<Row> rows;
    rows.reserve(shelves.size());
    for (const Shelf &s : shelves) {
        auto *covers = new CoversModel(this);
        covers->setShelf(s);
        rows.append(Row{qmlrecords::shown(s.name), qmlrecords::shown(bodiesCaption(s.covers)),
                        yearSpan(s.covers), int(s.covers.size()), covers});
    }
    reset([&] { std::swap(rows_, rows); });
    // The views delete the old rows' delegates later (deleteLater); their models must outlive them.
    for (const Row &r : rows)
        r.covers->deleteLater();
}

QVariant ShelvesModel::data(const QModelIndex &index, int role) const
{
    if (!isRow(index))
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
