// The box in Spanish: its words come from the translation, everything drawn from the hash stays
// the English box's. Its own program: the box's texts are read from the translation once per
// process, so English and Spanish can't share one.
#include "covers/cover.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

Tape tape(qint64 id, const QString &title, const QString &date)
{
    Tape t;
    t.id = id;
    t.title = title;
    t.meetingDate = date;
    t.hasAgenda = true;
    return t;
}

} // namespace

TEST(CoverInSpanish, WordsTranslatedDrawingUnchanged)
{
    QTranslator es;
    ASSERT_TRUE(es.load(QStringLiteral(QUILLBAY_ES_QM)));
    QCoreApplication::installTranslator(&es);

    const VHSCover c
        = makeCover(tape(4182, QStringLiteral("Planning Board Work Session"), QStringLiteral("2021-03-09")));
    EXPECT_EQ(c.genre, QStringLiteral("DRAMA CÍVICO A FUEGO LENTO"));
    EXPECT_EQ(c.shelf, QStringLiteral("A fuego lento y sesiones de estudio"));
    EXPECT_EQ(c.dateLabel, QStringLiteral("9 de marzo de 2021"));
    EXPECT_EQ(c.rating.code, QStringLiteral("N.R."));
    EXPECT_EQ(c.rating.full, QStringLiteral("SIN RECESO — deliberación para adultos"));
    EXPECT_EQ(c.tagline, QStringLiteral("Un orden del día. Un farol. Sin segundas tomas."));
    EXPECT_TRUE(c.synopsis.startsWith(QStringLiteral(
        "Cuando Planning Board Work Session se reúne el 9 de marzo de 2021, la primera oficial")))
        << c.synopsis.toStdString();
    EXPECT_TRUE(c.synopsis.contains(QStringLiteral("CONTENIDO ESPECIAL"))) << c.synopsis.toStdString();
    // The worked example's hash-drawn values, as in English.
    EXPECT_EQ(c.speed, QStringLiteral("EP"));
    EXPECT_EQ(c.runtime, 152);
    EXPECT_EQ(c.catalogNo, QStringLiteral("RH 3386 · EP"));

    // An untitled tape is drawn from the English name: the same box in every language.
    const VHSCover u = makeCover(tape(7, QStringLiteral("   "), QString()));
    EXPECT_EQ(u.title, QStringLiteral("Grabación sin título"));
    EXPECT_EQ(u.bodyName, u.title);
    EXPECT_EQ(u.spineTitle, u.title);
    EXPECT_EQ(u.genre, QStringLiteral("LARGOMETRAJE DEL REGISTRO PÚBLICO"));
    EXPECT_EQ(u.shelf, QStringLiteral("Recomendados de la casa"));
    const quint32 seed = stableHash(QStringLiteral("7|Untitled Recording"));
    EXPECT_EQ(u.catalogNo, QStringLiteral("RH %1 · %2").arg(seed % 8999u + 1000u).arg(u.speed));
    EXPECT_EQ(u.hue, coverHues()[stableHash(QStringLiteral("Untitled Recording")) % 10u]);
    // A body name holding a marker stays as it is in the sentence.
    const VHSCover odd
        = makeCover(tape(9, QStringLiteral("100%2 Club - Hearing"), QStringLiteral("2021-03-09")));
    EXPECT_TRUE(odd.synopsis.startsWith(QStringLiteral("Cuando 100%2 Club se reúne el 9 de marzo de 2021,")))
        << odd.synopsis.toStdString();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
