/*
 * Checks how tapes are grouped into shelves and how the covers on a shelf are summed up in
 * captions. Small builders fill in just the fields a case needs, so bodiesCaption and yearSpan can
 * be fed hand-made covers with no tape behind them. The last test joins the two halves by running
 * both captions over covers that makeShelves produced. The tests share no state and can run in any
 * order.
 */
#include "covers/cover.h"
#include "support/printto.h"

#include <gtest/gtest.h>

namespace {

Tape tape(qint64 id, const QString &title, std::optional<QString> date = std::nullopt)
{
    Tape t;
    t.id = id;
    t.title = title;
    t.meetingDate = std::move(date);
    return t;
}

VHSCover cover(const QString &body, const QString &year)
{
    VHSCover c;
    c.bodyName = body;
    c.year = year;
    return c;
}

// Reduces a shelf to its cover ids in order, so one comparison checks both membership and
// sequence.
QList<qint64> ids(const Shelf &s)
{
    QList<qint64> out;
    for (const VHSCover &c : s.covers)
        out.append(c.id);
    return out;
}

} // namespace

TEST(Shelves, OrderOfFirstAppearanceAndOneSharedMap)
{
    const QList<Tape> tapes{
        tape(1, QStringLiteral("Open House")), // Staff Picks
        tape(2, QStringLiteral("Parks Committee")), // Procedurals
        tape(3, QStringLiteral("Ribbon Cutting")), // Staff Picks
        tape(4, QStringLiteral("Budget Hearing")), // Money on the Table
        tape(2, QStringLiteral("Budget Hearing, again")), // same id as tape 2
    };
    const QList<Shelf> shelves = makeShelves(tapes);
    ASSERT_EQ(shelves.size(), 3);
    EXPECT_EQ(shelves[0].name, QStringLiteral("Staff Picks"));
    EXPECT_EQ(shelves[1].name, QStringLiteral("Procedurals"));
    EXPECT_EQ(shelves[2].name, QStringLiteral("Money on the Table"));
    EXPECT_EQ(ids(shelves[0]), (QList<qint64>{1, 3}));
    EXPECT_EQ(ids(shelves[1]), (QList<qint64>{2}));
    // Id 2 stands on two shelves: grouping goes by title, and a repeated id does not drop a cover.
    EXPECT_EQ(ids(shelves[2]), (QList<qint64>{4, 2}));
    for (const Shelf &s : shelves) {
        // Five tapes with four distinct ids give a map of four on every shelf, and the later tape
        // with id 2 replaces the earlier one.
        EXPECT_EQ(s.tapesByID.size(), 4);
        EXPECT_EQ(s.tapesByID.value(2).title, QStringLiteral("Budget Hearing, again"));
        for (const VHSCover &c : s.covers)
            EXPECT_EQ(c.shelf, s.name);
    }
    EXPECT_TRUE(makeShelves({}).isEmpty());
}

TEST(Shelves, EqualityIgnoresTheTapeMap)
{
    const QList<Shelf> a = makeShelves({tape(1, QStringLiteral("Open House"))});
    const QList<Shelf> b
        = makeShelves({tape(1, QStringLiteral("Open House")), tape(2, QStringLiteral("Budget"))});
    EXPECT_EQ(a[0], b[0]);
    EXPECT_NE(a[0].tapesByID.size(), b[0].tapesByID.size());
    // Values that compare equal must hash alike, or lookups in a QHash or QSet would miss them.
    EXPECT_EQ(qHash(a[0]), qHash(b[0]));
    Shelf c = a[0];
    c.covers.append(makeCover(tape(3, QStringLiteral("Gala"))));
    EXPECT_FALSE(a[0] == c);
}

TEST(Shelves, BodiesCaption)
{
    const QString h = QStringLiteral("Harbor Commission"), k = QStringLiteral("City Council");
    EXPECT_EQ(bodiesCaption({}), QString());
    EXPECT_EQ(bodiesCaption({cover(h, {}), cover(h, {})}), h);
    EXPECT_EQ(bodiesCaption({cover(h, {}), cover(k, {}), cover(h, {})}), h + QStringLiteral(" \u00B7 ") + k);
    // Three distinct bodies in four covers: the first two are named and the third becomes "+1
    // more".
    EXPECT_EQ(bodiesCaption({cover(h, {}), cover(k, {}), cover(h, {}), cover(QStringLiteral("Parks"), {})}),
        QStringLiteral("Harbor Commission \u00B7 City Council +1 more"));
    QList<VHSCover> five;
    // Six covers but five distinct bodies, as "A" comes twice; two are named, which leaves 5 - 2 =
    // 3.
    for (const char *n : {"Harbor Commission", "City Council", "A", "B", "C", "A"})
        five.append(cover(QString::fromUtf8(n), {}));
    EXPECT_EQ(bodiesCaption(five), QStringLiteral("Harbor Commission \u00B7 City Council +3 more"));
}

TEST(Shelves, YearSpan)
{
    struct Case {
        QList<const char *> years;
        const char *want;
    };
    // Years count from 1900 to 2999 inclusive, so 1899 and 3000 drop out and 2001 stands alone. A
    // leading plus is accepted, a minus or an inner space is not, and a number too long for an
    // integer is skipped.
    const Case cases[] = {
        {{"19XX", "2020"}, "2020"}, {{"2019", "2021", "2020"}, "2019\u20132021"}, {{"19XX"}, ""}, {{}, ""},
        {{"1899", "3000", "2001"}, "2001"}, {{"1900", "2999"}, "1900\u20132999"},
        {{"+2005", "2003"}, "2003\u20132005"},
        {{"-2005", "20 5", "2o05", "+", "", "99999999999999999999999"}, ""},
        {{"\u0662\u0660\u0662\u0661"}, ""}, // only ASCII digits count
    };
    for (const Case &k : cases) {
        QList<VHSCover> covers;
        for (const char *y : k.years)
            covers.append(cover(QStringLiteral("B"), QString::fromUtf8(y)));
        EXPECT_EQ(yearSpan(covers), QString::fromUtf8(k.want)) << k.want;
    }
}

TEST(Shelves, CaptionsOfMadeShelves)
{
    // The third tape has no date, so it adds a body to the caption but no year to the span.
    const QList<Shelf> s
        = makeShelves({tape(1, QStringLiteral("Harbor Commission - June"), QStringLiteral("2019-06-01")),
            tape(2, QStringLiteral("Harbor Commission - May"), QStringLiteral("2021-05-01")),
            tape(3, QStringLiteral("Port Commission"))});
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(bodiesCaption(s[0].covers), QStringLiteral("Harbor Commission \u00B7 Port Commission"));
    EXPECT_EQ(yearSpan(s[0].covers), QStringLiteral("2019\u20132021"));
}
