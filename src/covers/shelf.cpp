#include "covers/cover.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

QList<Shelf> makeShelves(const QList<Tape> &tapes)
{
    QList<Shelf> shelves;
    QHash<QString, qsizetype> byName; // shelf name -> index in shelves, in order of first appearance
    QMap<qint64, Tape> tapesByID;
    for (const Tape &tape : tapes) {
        VHSCover cover = makeCover(tape);
        tapesByID.insert(tape.id, tape); // a later tape with the same id replaces the earlier
        auto it = byName.constFind(cover.shelf);
        if (it == byName.cend()) {
            it = byName.insert(cover.shelf, shelves.size());
            shelves.append(Shelf{cover.shelf, {}, {}});
        }
        shelves[*it].covers.append(std::move(cover));
    }
    // one shared map (implicitly shared, not copied per shelf)
    for (Shelf &s : shelves)
        s.tapesByID = tapesByID;
    return shelves;
}

QString bodiesCaption(const QList<VHSCover> &covers)
{
    QList<QString> names;
    QSet<QString> seen;
    for (const VHSCover &c : covers) {
        if (!seen.contains(c.bodyName)) {
            seen.insert(c.bodyName);
            names.append(c.bodyName);
        }
    }
    if (names.isEmpty())
        return {};
    QString caption = names.first();
    if (names.size() >= 2)
        caption += QStringLiteral(" \u00B7 ") + names[1];
    if (const int more = int(names.size()) - 2; more > 0)
        caption += QCoreApplication::translate("Shelf", " +%n more", nullptr, more);
    return caption;
}

namespace {
// An optional sign and one or more ASCII digits, nothing else.
std::optional<qint64> readYear(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        if (v > 100000) // far outside any kept year; stop before it can overflow
            v = 100000;
        else
            v = v * 10 + (u - u'0');
    }
    return negative ? -v : v;
}
} // namespace

QString yearSpan(const QList<VHSCover> &covers)
{
    std::optional<qint64> lo, hi;
    for (const VHSCover &c : covers) {
        const auto y = readYear(c.year);
        if (!y || *y < 1900 || *y > 2999)
            continue;
        if (!lo || *y < *lo)
            lo = y;
        if (!hi || *y > *hi)
            hi = y;
    }
    if (!lo)
        return {};
    if (*lo == *hi)
        return QString::number(*lo);
    return QString::number(*lo) + u'\u2013' + QString::number(*hi);
}
