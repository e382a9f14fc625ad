// Hostile text: the title check agrees with its whole-text definition, and covers of megabyte
// titles made of combining accents derive without normalising them whole.
#include "common/textutil.h"
#include "covers/cover.h"
#include "support/printto.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

namespace {

// The definition: both texts normalised whole, the prefix ending on a grapheme boundary.
bool beginsWithWhole(const QString &text, const QString &prefix)
{
    const QString t = text.normalized(QString::NormalizationForm_C);
    const QString p = prefix.normalized(QString::NormalizationForm_C);
    if (!t.startsWith(p))
        return false;
    if (p.isEmpty() || p.size() == t.size())
        return true;
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, t);
    f.setPosition(p.size());
    return f.isAtBoundary();
}

// Letters, their precomposed and decomposed accents, marks in either order, a Hangul syllable
// and its jamo, regional indicators, an emoji joiner sequence.
const QStringList kPieces{
    u"e"_qs,
    u"\u0301"_qs,
    u"\u00E9"_qs,
    u"\u0327"_qs,
    u"\u0229"_qs,
    u"c"_qs,
    u"\u00E7"_qs,
    u" "_qs,
    u"\uAC01"_qs,
    u"\u1100\u1161\u11A8"_qs,
    u"\u1100"_qs,
    u"\U0001F1EB"_qs,
    u"\U0001F1F7"_qs,
    u"\U0001F468\u200D\U0001F469"_qs,
    u"\u200D"_qs,
    u"\r"_qs,
    u"\n"_qs,
};

QString randomText(QRandomGenerator &rng, int maxPieces)
{
    QString s;
    for (int n = rng.bounded(maxPieces + 1); n > 0; --n)
        s += kPieces[rng.bounded(int(kPieces.size()))];
    return s;
}

} // namespace

TEST(TitleCheck, AgreesWithWholeTextDefinition)
{
    QRandomGenerator rng(17);
    for (int round = 0; round < 20000; ++round) {
        const QString prefix = randomText(rng, 4);
        // Often the text continues the prefix, as a title continues its body's name.
        const QString text = rng.bounded(2) ? prefix + randomText(rng, 3) : randomText(rng, 6);
        const QString p = rng.bounded(3) ? prefix : prefix.normalized(QString::NormalizationForm_D);
        SCOPED_TRACE(::testing::PrintToString(text) + " / " + ::testing::PrintToString(p));
        ASSERT_EQ(textutil::beginsWith(text, p), beginsWithWhole(text, p));
    }
}

TEST(TitleCheck, HostileTitlesDeriveInLinearTime)
{
    // 1.2 million "e" + combining acute: 3.5 MB of UTF-8. Normalising it whole took 43 s.
    const qsizetype pairs = 1'200'000;
    const QString decomposed = QString(u"e\u0301"_qs).repeated(pairs);
    const QString composed = QString(u"\u00E9"_qs).repeated(pairs);
    struct Case {
        const char *what;
        QString title;
        std::optional<TapeBody> body;
        QString spine;
    };
    const QList<Case> cases{
        // no dash: the body name is the whole title
        {"title alone", decomposed, std::nullopt, decomposed},
        {"body named in the title", decomposed + u" Council - June"_qs, std::nullopt, u"June"_qs},
        // equal only once normalised, grapheme for grapheme
        {"body in the other form", decomposed + u" Board: Minutes"_qs,
            TapeBody{QString(), composed + u" Board"_qs, QString()}, u"Minutes"_qs},
        {"body differing at the end", decomposed + u"x"_qs,
            TapeBody{QString(), composed + u"y"_qs, QString()}, decomposed + u"x"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tape t;
        t.id = 1;
        t.title = c.title;
        t.body = c.body;
        QElapsedTimer clock;
        clock.start();
        const VHSCover cover = makeCover(t);
        // Generous: linear work takes a fraction of this on any machine; quadratic takes minutes.
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(cover.spineTitle, c.spine);
    }
}
