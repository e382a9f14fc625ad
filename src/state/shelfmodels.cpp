/*
 * Fills the two list models and tells their views exactly which rows changed. Rows are built in
 * full before the model is touched, then either swapped in under a reset or announced as an
 * insertion. growShelves chooses between the two: it extends the shelves in place when the new
 * list continues the old one, passing new covers and newer tapes down to each shelf's own
 * CoversModel, and otherwise falls back to setShelves.
 */
#include "state/shelfmodels.h"
#include "state/qmlrecords.h"

void CoversModel::setShelf(const Shelf &shelf)
{
    QList<Row> rows;
    rows.reserve(shelf.covers.size());
    for (const VHSCover &c : shelf.covers) {
        // A cover without a tape gets no row, so this model can hold fewer rows than the shelf has
        // covers.
        const auto it = shelf.tapesByID.constFind(c.id);
        if (it != shelf.tapesByID.cend())
            rows.append(Row{qmlrecords::shownCover(c), *it});
    }
    replace(std::move(rows));
}

void CoversModel::setTapes(const QList<Tape> &tapes)
{
    QList<Row> rows;
    rows.reserve(tapes.size());
    for (const Tape &t : tapes)
        rows.append(Row{qmlrecords::shownCoverOf(t), t});
    replace(std::move(rows));
}

void CoversModel::appendCovers(const QList<VHSCover> &covers, const QMap<qint64, Tape> &tapesByID)
{
    QList<Row> rows;
    rows.reserve(covers.size());
    for (const VHSCover &c : covers) {
        const auto it = tapesByID.constFind(c.id);
        if (it != tapesByID.cend())
            rows.append(Row{qmlrecords::shownCover(c), *it});
    }
    append(std::move(rows));
}

void CoversModel::appendTapes(const QList<Tape> &tapes)
{
    QList<Row> rows;
    rows.reserve(tapes.size());
    for (const Tape &t : tapes)
        rows.append(Row{qmlrecords::shownCoverOf(t), t});
    append(std::move(rows));
}

void CoversModel::append(QList<Row> rows)
{
    // An insertion must span at least one row, so an empty list stops here.
    if (rows.isEmpty())
        return;
    const int first = count();
    // The last index is inclusive: 5 rows added to 10 are announced as 10 to 14.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    rows_.append(std::move(rows));
    endInsertRows();
    emit countChanged();
}

void CoversModel::updateTapes(const QSet<qint64> &ids, const QMap<qint64, Tape> &tapesByID)
{
    if (ids.isEmpty())
        return;
    // The scan does not stop at the first hit, since several rows may show the same tape.
    for (int i = 0; i < count(); ++i) {
        Row &r = rows_[i];
        if (!ids.contains(r.tape.id))
            continue;
        const auto it = tapesByID.constFind(r.tape.id);
        if (it == tapesByID.cend())
            continue;
        r.tape = *it;
        // Only the tape is announced, because the row keeps the cover it was made with.
        emit dataChanged(index(i), index(i), {TapeRole});
    }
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
        return QVariant::fromValue(r.cover);
    case TapeRole:
        return QVariant::fromValue(r.tape);
    default:
        return {};
    }
}

QHash<int, QByteArray> CoversModel::roleNames() const
{
    return {{CoverRole, "cover"}, {TapeRole, "tape"}};
}

ShelvesModel::Row ShelvesModel::makeRow(const Shelf &s)
{
    // Parented to this model, which owns it until setShelves discards the row.
    auto *covers = new CoversModel(this);
    covers->setShelf(s);
    // The count comes from the shelf and not from the CoversModel, which leaves out covers without
    // a tape. growShelves relies on this when it uses the count as an offset into the shelf's
    // covers.
    return Row{qmlrecords::shown(s.name), qmlrecords::shown(bodiesCaption(s.covers)), yearSpan(s.covers),
        int(s.covers.size()), covers};
}

void ShelvesModel::growShelves(const QList<Shelf> &shelves, const QSet<qint64> &retaped)
{
    bool grows = shelves.size() >= rows_.size();
    // Rows keep only the shortened name, so the new name is shortened in the same way before
    // comparing.
    for (qsizetype i = 0; grows && i < rows_.size(); ++i)
        grows = qmlrecords::shown(shelves[i].name) == rows_[i].name
            && shelves[i].covers.size() >= rows_[i].count;
    if (!grows) {
        setShelves(shelves);
        return;
    }
    // The name and the CoversModel pointer stay the same for a row that grows, so their roles are
    // left out and views keep the strip they show.
    const QList<int> headerRoles{BodiesCaptionRole, YearSpanRole, CountRole};
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        Row &r = rows_[i];
        const Shelf &s = shelves[i];
        // Runs before the size check, because a shelf without new covers may still show a tape
        // whose record is newer. Rows appended below take their tape from the same map and need no
        // update.
        r.covers->updateTapes(retaped, s.tapesByID);
        if (s.covers.size() == r.count)
            continue;
        // With a count of 20 and 26 covers now on the shelf, covers 20 to 25 are passed on. The
        // count must be raised only after this, as it marks where the new covers begin.
        r.covers->appendCovers(s.covers.mid(r.count), s.tapesByID);
        r.count = int(s.covers.size());
        r.bodiesCaption = qmlrecords::shown(bodiesCaption(s.covers));
        r.yearSpan = yearSpan(s.covers);
        emit dataChanged(index(int(i)), index(int(i)), headerRoles);
    }
    if (shelves.size() == rows_.size())
        return;
    const int first = count();
    beginInsertRows({}, first, int(shelves.size()) - 1);
    // Starts at the old row count; first is taken before the loop, so it stays fixed while rows_
    // grows.
    for (qsizetype i = first; i < shelves.size(); ++i)
        rows_.append(makeRow(shelves[i]));
    endInsertRows();
    emit countChanged();
}

void ShelvesModel::setShelves(const QList<Shelf> &shelves)
{
    QList<Row> rows;
    rows.reserve(shelves.size());
    for (const Shelf &s : shelves)
        rows.append(makeRow(s));
    // After the swap, rows holds the old rows, whose models are released below once the reset has
    // ended.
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
    case NameRole:
        return r.name;
    case BodiesCaptionRole:
        return r.bodiesCaption;
    case YearSpanRole:
        return r.yearSpan;
    case CountRole:
        return r.count;
    case CoversRole:
        return QVariant::fromValue(r.covers);
    default:
        return {};
    }
}

QHash<int, QByteArray> ShelvesModel::roleNames() const
{
    return {{NameRole, "name"}, {BodiesCaptionRole, "bodiesCaption"}, {YearSpanRole, "yearSpan"},
        {CountRole, "count"}, {CoversRole, "covers"}};
}
