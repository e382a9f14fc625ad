#pragma once
// A VHS cover derived from a tape, and the shelves made of covers. The cover and its rating are
// gadgets, every field a property (all of them are for show): the box screens read them by name
// (as cover in Quillbay.Covers).
#include "hub/records.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantList>

struct TapeRating {
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString full MEMBER full)
public:
    QString code;
    QString full;
    bool operator==(const TapeRating &) const = default;
};

struct VHSCover {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString spineTitle MEMBER spineTitle)
    Q_PROPERTY(QString bodyName MEMBER bodyName)
    Q_PROPERTY(QString genre MEMBER genre)
    Q_PROPERTY(QString shelf MEMBER shelf)
    Q_PROPERTY(QString year MEMBER year)
    Q_PROPERTY(QString dateLabel MEMBER dateLabel)
    Q_PROPERTY(qint64 runtime MEMBER runtime)
    Q_PROPERTY(QString speed MEMBER speed)
    Q_PROPERTY(TapeRating rating MEMBER rating)
    Q_PROPERTY(QString tagline MEMBER tagline)
    Q_PROPERTY(QString synopsis MEMBER synopsis)
    Q_PROPERTY(double hue MEMBER hue)
    Q_PROPERTY(QString catalogNo MEMBER catalogNo)
    // the bar widths as a list QML takes as an array (read once, when a box is made)
    Q_PROPERTY(QVariantList barcode READ barcodeList)
    Q_PROPERTY(bool hasAgenda MEMBER hasAgenda)
    Q_PROPERTY(bool hasTranscript MEMBER hasTranscript)
public:
    qint64 id = 0;
    QString title;
    QString spineTitle;
    QString bodyName;
    QString genre;
    QString shelf;
    QString year;
    QString dateLabel;
    qint64 runtime = 0;
    QString speed;
    TapeRating rating;
    QString tagline;
    QString synopsis;
    double hue = 0;
    QString catalogNo;
    QList<qint64> barcode;
    bool hasAgenda = false;
    bool hasTranscript = false;
    QVariantList barcodeList() const;
    bool operator==(const VHSCover &) const = default;
};

struct Shelf {
    QString name;
    QList<VHSCover> covers;
    QMap<qint64, Tape> tapesByID; // every tape of the list the shelves came from
    bool operator==(const Shelf &o) const { return name == o.name && covers == o.covers; }
};

size_t qHash(const TapeRating &, size_t seed = 0) noexcept;
size_t qHash(const VHSCover &, size_t seed = 0) noexcept;
size_t qHash(const Shelf &, size_t seed = 0) noexcept;

// FNV-1a (32-bit) over the UTF-16 code units of the text.
quint32 stableHash(const QString &text);

// The entry at ((i rem n) + n) rem n: any i, negative too, picks an entry.
template <class Table> const typename Table::value_type &wrappedPick(const Table &table, qint64 i)
{
    const qint64 n = qint64(table.size());
    return table[((i % n) + n) % n];
}

// The fixed tables the decorative values are picked from.
const QList<TapeRating> &tapeRatings();
const QList<QString> &tapeTaglines();
const QList<double> &coverHues();

VHSCover makeCover(const Tape &tape);

QList<Shelf> makeShelves(const QList<Tape> &tapes);
QString bodiesCaption(const QList<VHSCover> &covers);
QString yearSpan(const QList<VHSCover> &covers);

// Keyed by field name; rating is {code, full}. quillbay-inspect prints these.
namespace coverjson {
QJsonObject toJson(const VHSCover &);
// name, coverIds, bodiesCaption, yearSpan, tapesByIDCount
QJsonObject shelfSummary(const Shelf &);
} // namespace coverjson
