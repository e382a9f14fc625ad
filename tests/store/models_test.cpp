// What QML reads: the records' gadgets (qmlrecords) and the rental screen's list models, without a hub.
#include "screens/news/tunerstations.h"
#include "state/qmlrecords.h"
#include "state/shelfmodels.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

Tape fullTape()
{
    Tape t;
    t.id = 9007199254740993; // beyond 2^53: must not pass through a double
    t.title = u"Ti<b>tle</b>"_qs;
    t.meetingDate = u"2026-12-01"_qs;
    t.market = TapeMarket{u"quillbay-wa"_qs, u"Quillbay, WA"_qs, u"WA"_qs, 214};
    t.body = TapeBody{u"council"_qs, u"Quillbay City Council"_qs, u"council"_qs};
    t.streamURLPath = u"/streams/1/index.m3u8"_qs;
    t.sizeBytes = 3917000000;
    t.hasAgenda = true;
    t.hasTranscript = true;
    t.sourceURL = u"https://video.example.org/1"_qs;
    t.location = u"City Hall"_qs;
    t.documents = {TapeDocument{11, u"agenda"_qs, u"Agenda"_qs, u"application/pdf"_qs, u"https://r/1"_qs}};
    return t;
}

Tape tape(qint64 id, const QString &title, const QString &body = {}, const QString &date = u"2021-03-09"_qs)
{
    Tape t;
    t.id = id;
    t.title = title;
    t.meetingDate = date;
    if (!body.isEmpty())
        t.body = TapeBody{body.toLower(), body, u"board"_qs};
    return t;
}

QVariant role(const QAbstractItemModel &m, int row, const char *name)
{
    const int r = m.roleNames().key(name, -1);
    EXPECT_GE(r, 0) << name;
    return m.data(m.index(row, 0), r);
}

void expectInspectForm(const QVariant &value, const QJsonValue &json, const QString &where);

// Every property of the record (QML's names) holds what inspect prints under that name.
void expectRecordForm(const QVariant &record, const QJsonObject &json, const QString &where)
{
    const QMetaObject *mo = record.metaType().metaObject();
    ASSERT_TRUE(mo) << where.toStdString() << " is not a gadget";
    EXPECT_GT(mo->propertyCount(), 0) << where.toStdString();
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        const QString name = QString::fromLatin1(p.name()), at = where + u'.' + name;
        const QVariant v = p.readOnGadget(record.constData());
        if (name == u"documentCount"_qs) {
            EXPECT_EQ(v.toInt(), json.value(u"documents"_qs).toArray().size()) << at.toStdString();
            continue;
        }
        ASSERT_TRUE(json.contains(name)) << at.toStdString() << " is not in the inspect form";
        expectInspectForm(v, json.value(name), at);
    }
}

void expectInspectForm(const QVariant &value, const QJsonValue &json, const QString &where)
{
    if (value.metaType().metaObject()) {
        expectRecordForm(value, json.toObject(), where);
    } else if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList list = value.toList();
        ASSERT_EQ(list.size(), json.toArray().size()) << where.toStdString();
        for (qsizetype i = 0; i < list.size(); ++i)
            expectInspectForm(list[i], json.toArray()[i], where + u'[' + QString::number(i) + u']');
    } else {
        EXPECT_EQ(QJsonValue::fromVariant(value), json) << where.toStdString();
    }
}

} // namespace

// QML reads each record under the names and with the values quillbay-inspect prints, 64-bit ids
// whole; records inside records and lists of them too.
TEST(QmlRecords, RecordsReadAsInspectPrintsThem)
{
    for (const Tape &t : {fullTape(), Tape{}}) {
        expectRecordForm(QVariant::fromValue(t), hubjson::toJson(t), u"tape"_qs);
        expectRecordForm(QVariant::fromValue(makeCover(t)), coverjson::toJson(makeCover(t)), u"cover"_qs);
    }
    EXPECT_EQ(QVariant::fromValue(fullTape()).value<Tape>().id, 9007199254740993);
    TVStatus status;
    status.news.ticker = {u"one"_qs, u"two"_qs};
    status.news.programTitle = u"Budget"_qs;
    status.reelhaven.tapes = 9;
    status.reelhaven.markets = {fullTape().market, TapeMarket{u"b"_qs, u"B, OR"_qs, u"OR"_qs, 3}};
    expectRecordForm(QVariant::fromValue(status), hubjson::toJson(status), u"status"_qs);
}

// A newer record of the same tape is a change; a tape's identity stays its id.
TEST(QmlRecords, SameRecordComparesEveryField)
{
    Tape newer = fullTape();
    EXPECT_TRUE(sameRecord(newer, fullTape()));
    newer.documents.clear();
    EXPECT_FALSE(sameRecord(newer, fullTape()));
    EXPECT_EQ(newer, fullTape());
    newer = fullTape();
    newer.meetingDate.reset();
    EXPECT_FALSE(sameRecord(newer, fullTape()));
}

// A text longer than a screen shows is cut at a grapheme boundary, with an ellipsis, within
// the limit; shorter texts pass as they are.
TEST(QmlRecords, ShownTextsAreCutBetweenGraphemes)
{
    const QString ell(QChar(0x2026));
    struct Case {
        const char *what;
        QString text, expected;
    } cases[] = {
        {"at the limit", QString(400, u'a'), QString(400, u'a')},
        {"plain", QString(401, u'a'), QString(399, u'a') + ell},
        {"blank before the cut", u"ab "_qs.repeated(200), u"ab "_qs.repeated(132) + u"ab"_qs + ell},
        {"accents", u"e\u0301"_qs.repeated(300), u"e\u0301"_qs.repeated(199) + ell},
        {"surrogate pairs", u"\U0001F600"_qs.repeated(300), u"\U0001F600"_qs.repeated(199) + ell},
        {"one long grapheme", u"e"_qs + QString(1000, QChar(0x0301)),
            u"e"_qs + QString(398, QChar(0x0301)) + ell},
    };
    for (const Case &c : cases) {
        const QString out = qmlrecords::shown(c.text);
        EXPECT_EQ(out, c.expected) << c.what;
        EXPECT_LE(out.size(), qmlrecords::kShownUnits) << c.what;
    }
}

// A huge title: the shown covers (the shelf's and a search's) and the shelf's header are cut,
// the tape keeps it whole.
TEST(QmlRecords, CoverTextsAreCutAndTheTapeKeepsItsTitle)
{
    const QString huge = u"e\u0301"_qs.repeated(20000) + u" Harbor Board"_qs;
    const Tape t = tape(7, huge);
    ShelvesModel shelves;
    shelves.setShelves(makeShelves({t}));
    CoversModel results;
    results.setTapes({t});
    ASSERT_EQ(shelves.count(), 1);
    for (const VHSCover &cover :
        {qmlrecords::shownCoverOf(t), role(*shelves.covers(0), 0, "cover").value<VHSCover>(),
            role(results, 0, "cover").value<VHSCover>()}) {
        EXPECT_LE(cover.title.size(), qmlrecords::kShownUnits);
        EXPECT_TRUE(huge.startsWith(cover.title.chopped(1)));
        EXPECT_TRUE(cover.title.endsWith(QChar(0x2026)));
        EXPECT_LE(cover.synopsis.size(), 1200);
    }
    EXPECT_LE(role(shelves, 0, "bodiesCaption").toString().size(), qmlrecords::kShownUnits);
    EXPECT_EQ(role(*shelves.covers(0), 0, "tape").value<Tape>().title, huge);
    EXPECT_EQ(role(results, 0, "tape").value<Tape>().title, huge);
}

// Rows, roles and counts of the shelves of one page, and a new page replacing them.
TEST(ShelfModels, ShelvesOfAPageAndTheNextPage)
{
    ShelvesModel shelves;
    QSignalSpy resets(&shelves, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&shelves, &ShelvesModel::countChanged);
    // Three board meetings (one shelf) and a budget meeting; id 2 comes twice, the later tape wins.
    shelves.setShelves(
        makeShelves({tape(1, u"Harbor Board"_qs, u"Harbor Board"_qs, u"2019-01-02"_qs), tape(5, u"Budget"_qs),
            tape(2, u"Port Board"_qs, u"Port Board"_qs), tape(2, u"Park Board"_qs, u"Park Board"_qs)}));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(counts.count(), 1);
    ASSERT_EQ(shelves.count(), 2);
    EXPECT_EQ(shelves.rowCount(), 2);
    EXPECT_EQ(role(shelves, 0, "name"), u"Boardroom Thrillers"_qs);
    EXPECT_EQ(role(shelves, 0, "bodiesCaption"), u"Harbor Board \u00B7 Port Board +1 more"_qs);
    EXPECT_EQ(role(shelves, 0, "yearSpan"), u"2019\u20132021"_qs);
    EXPECT_EQ(role(shelves, 0, "count"), 3);
    EXPECT_EQ(role(shelves, 1, "name"), u"Money on the Table"_qs);

    CoversModel *boards = role(shelves, 0, "covers").value<CoversModel *>();
    ASSERT_EQ(boards, shelves.covers(0));
    ASSERT_EQ(boards->count(), 3);
    EXPECT_EQ(role(*boards, 0, "cover").value<VHSCover>().title, u"Harbor Board"_qs);
    EXPECT_EQ(role(*boards, 1, "cover").value<VHSCover>().title, u"Port Board"_qs);
    EXPECT_EQ(role(*boards, 1, "tape").value<Tape>().title, u"Park Board"_qs);
    EXPECT_EQ(role(*boards, 2, "tape").value<Tape>().title, u"Park Board"_qs);
    EXPECT_TRUE(sameRecord(role(*boards, 0, "tape").value<Tape>(),
        tape(1, u"Harbor Board"_qs, u"Harbor Board"_qs, u"2019-01-02"_qs)));

    // A cover whose tape the shelf doesn't hold gets no row; the shelf's count still has it.
    Shelf loose = makeShelves({tape(7, u"Budget"_qs), tape(8, u"Finance"_qs)}).first();
    loose.tapesByID.remove(7);
    CoversModel strip;
    strip.setShelf(loose);
    ASSERT_EQ(strip.count(), 1);
    EXPECT_EQ(strip.cover(0).id, 8);

    // The next page: one reset, the old shelves' models go once the views had their turn.
    QPointer<CoversModel> old = boards;
    shelves.setShelves(makeShelves({tape(9, u"Budget"_qs), tape(10, u"Council"_qs)}));
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(counts.count(), 1); // still two shelves
    EXPECT_EQ(role(shelves, 0, "name"), u"Money on the Table"_qs);
    EXPECT_EQ(role(shelves, 0, "count"), 1);
    EXPECT_FALSE(old.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());

    shelves.setShelves({});
    EXPECT_EQ(shelves.count(), 0);
    EXPECT_EQ(counts.count(), 2);
}

// Shelves grown by a later page: inserts and header changes only, the covers models stay the same
// objects; shelves of another shape (the names moved) reset instead.
TEST(ShelfModels, GrowingShelvesInsertsRows)
{
    const QList<Tape> first{tape(1, u"Harbor Board"_qs, u"Harbor Board"_qs), tape(5, u"Budget"_qs)};
    const QList<Tape> both
        = first + QList<Tape>{tape(6, u"Port Board"_qs, u"Port Board"_qs), tape(7, u"Council"_qs)};
    ShelvesModel shelves;
    shelves.setShelves(makeShelves(first));
    CoversModel *boards = shelves.covers(0);
    QSignalSpy resets(&shelves, &QAbstractItemModel::modelReset);
    QSignalSpy added(&shelves, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&shelves, &QAbstractItemModel::dataChanged);
    QSignalSpy boxes(boards, &QAbstractItemModel::rowsInserted);
    shelves.growShelves(makeShelves(both), {});
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added[0][1].toInt(), 2); // the council shelf, after the other two
    EXPECT_EQ(changed.count(), 1); // the board shelf's header
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(shelves.covers(0), boards);
    EXPECT_EQ(role(shelves, 0, "count"), 2);
    EXPECT_EQ(role(shelves, 0, "bodiesCaption"), u"Harbor Board \u00B7 Port Board"_qs);
    EXPECT_EQ(role(*boards, 1, "tape").value<Tape>().title, u"Port Board"_qs);
    ASSERT_EQ(shelves.count(), 3);

    // a list that doesn't begin with the shelves shown is shown afresh
    shelves.growShelves(makeShelves({tape(9, u"Council"_qs)}), {});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(shelves.count(), 1);
}

TEST(ShelfModels, SearchResultsAreEachTapeWithItsCover)
{
    CoversModel results;
    QSignalSpy counts(&results, &CoversModel::countChanged);
    results.setTapes({tape(3, u"Budget"_qs), tape(3, u"Budget again"_qs)});
    ASSERT_EQ(results.count(), 2);
    EXPECT_EQ(role(results, 1, "tape").value<Tape>().title, u"Budget again"_qs);
    EXPECT_EQ(role(results, 1, "cover").value<VHSCover>(), makeCover(tape(3, u"Budget again"_qs)));
    results.setTapes({});
    EXPECT_EQ(results.count(), 0);
    EXPECT_EQ(counts.count(), 2);
}
