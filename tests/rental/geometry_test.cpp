// The box drawings' geometry: scene layers, the steamer's shapes and the barcode's bars.
#include "covers/quick/boxdrawing.h"

#include <gtest/gtest.h>

using namespace boxdraw;

static void expectRect(const QRectF &r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x(), x, 1e-9);
    EXPECT_NEAR(r.y(), y, 1e-9);
    EXPECT_NEAR(r.width(), w, 1e-9);
    EXPECT_NEAR(r.height(), h, 1e-9);
}

TEST(CoverArtLayout, DesignSceneAtScaleOne)
{
    const ArtLayout l = artLayout(300, 250, 1);
    EXPECT_NEAR(l.moon.center().x(), 248, 1e-9);
    EXPECT_NEAR(l.moon.center().y(), 48, 1e-9);
    EXPECT_NEAR(l.moon.width(), 52, 1e-9);
    EXPECT_NEAR(l.boat.center().x(), 141, 1e-9);
    EXPECT_NEAR(l.boat.center().y(), 150, 1e-9);
    EXPECT_NEAR(l.boat.width(), 210, 1e-9);
    EXPECT_NEAR(l.boat.height(), 133.6363636363636, 1e-9);
    expectRect(l.water, 0, 250 - 67.5, 300, 67.5);
    expectRect(l.fog, 0, 175, 300, 75);
}

TEST(CoverArtLayout, MoonFollowsBoxScaleBoatFollowsRectangle)
{
    // In a 420 box: column 393.75 wide, scene 328.125 high, s = 1.3125.
    const double s = 1.3125;
    const ArtLayout l = artLayout(300 * s, 250 * s, s);
    EXPECT_NEAR(l.moon.center().x(), 248 * s, 1e-9);
    EXPECT_NEAR(l.moon.center().y(), 48 * s, 1e-9);
    EXPECT_NEAR(l.moon.width(), 52 * s, 1e-9);
    EXPECT_NEAR(l.boat.center().x(), 141 * s, 1e-9);
    EXPECT_NEAR(l.boat.center().y(), 150 * s, 1e-9);
}

TEST(CoverArtColors, HueChangesSkyAndWaterOnly)
{
    const ArtColors red = artColors(4), blue = artColors(200);
    EXPECT_GT(red.skyTop.red(), red.skyTop.blue());
    EXPECT_GT(blue.skyTop.blue(), blue.skyTop.red());
    EXPECT_GT(blue.water.blue(), blue.water.red());
    // HSB(200/360, 0.55, 0.42): brightness is the largest component.
    EXPECT_NEAR(blue.skyTop.valueF(), 0.42, 0.005);
    EXPECT_NEAR(blue.skyTop.hsvSaturationF(), 0.55, 0.01);
    EXPECT_NEAR(blue.skyBottom.valueF(), 0.22, 0.005);
    EXPECT_NEAR(blue.water.valueF(), 0.30, 0.005);
    // Odd hues from bad data still give colours.
    EXPECT_TRUE(artColors(qQNaN()).skyTop.isValid());
    EXPECT_TRUE(artColors(-30).skyTop.isValid());
    EXPECT_TRUE(artColors(720).skyTop.isValid());
}

TEST(Steamboat, ShapesScaleWithDrawingWidth)
{
    const SteamboatShapes b = steamboatShapes(QRectF(10, 20, 264, 168)); // k = 2
    expectRect(b.smoke, 10 + 56, 20, 84, 84);
    expectRect(b.wheel, 10 + 188, 20 + 72, 68, 68);
    expectRect(b.hull, 10 + 12, 20 + 108, 212, 48);
    expectRect(b.cabin, 10 + 44, 20 + 64, 132, 46);
    expectRect(b.stack, 10 + 68, 20 + 26, 22, 40);
    expectRect(b.cap, 10 + 66, 20 + 6, 26, 26);
    ASSERT_EQ(b.windows.size(), 4);
    expectRect(b.windows[3], 10 + 146, 20 + 76, 16, 18);
    EXPECT_DOUBLE_EQ(b.hullRadius, 10);
    EXPECT_DOUBLE_EQ(b.wheelLine, 7);
    EXPECT_DOUBLE_EQ(b.spokeLine, 5);
    // The design stands 78 units high: the hull's bottom.
    EXPECT_DOUBLE_EQ(b.hull.bottom() - 20, 78 * 2);
}

TEST(Barcode, BarsAndGaps)
{
    const QList<QRectF> r = barcodeBars({2, 1, 3}, 12, 26);
    ASSERT_EQ(r.size(), 2);
    const double unit = 12.0 / 9;
    expectRect(r[0], 0, 0, 2 * unit, 26);
    expectRect(r[1], 5 * unit, 0, 3 * unit, 26);
    EXPECT_NEAR(r[1].x(), 6.6666666666, 1e-9);
    EXPECT_NEAR(barcodeExtent({2, 1, 3}, 12), 12 - unit, 1e-9);
}

TEST(Barcode, EmptyAndOverrunAndBadEntries)
{
    EXPECT_TRUE(barcodeBars({}, 120, 26).isEmpty());
    EXPECT_EQ(barcodeExtent({}, 120), 0);

    // 28 entries of 4: total 140, unit held at 1 point in 120.
    const QList<QRectF> r = barcodeBars(QList<qint64>(28, 4), 120, 26);
    ASSERT_EQ(r.size(), 14);
    EXPECT_DOUBLE_EQ(r.last().right(), 134);
    EXPECT_DOUBLE_EQ(r.first().width(), 4);

    // Drawn at scale 0.78125 (a 250 box), the one-point floor is 1.28 units of the design.
    const double s = 0.78125;
    const QList<QRectF> scaled = barcodeBars(QList<qint64>(28, 4), 120, 26, 1 / s);
    EXPECT_NEAR(scaled.last().right() * s, 134, 1e-9);
    EXPECT_NEAR(barcodeExtent(QList<qint64>(28, 4), 120, 1 / s) * s, 134, 1e-9);
    // When the rectangle is wide enough the floor does not matter.
    EXPECT_NEAR(barcodeBars({2, 1, 3}, 12, 26, 1 / 1.3125)[1].x(), 12.0 / 9 * 5, 1e-9);

    // Negative widths draw nothing and cannot move the pen backwards.
    const QList<QRectF> odd = barcodeBars({-5, 2, 3}, 10, 5);
    ASSERT_EQ(odd.size(), 2);
    EXPECT_DOUBLE_EQ(odd[0].width(), 0);
    EXPECT_GE(odd[1].x(), 0);

    // Values that are not numbers read as zero-width bars.
    EXPECT_EQ(barsFromVariant({QVariant(2), QVariant("x"), QVariant(), QVariant(3.0)}),
        (QList<qint64>{2, 0, 0, 3}));
}

TEST(Barcode, PixelBarsAreWholePixelsInOrder)
{
    // A 250 box on a 3840 x 2160 screen: 1.5625 pixels per design unit.
    const QList<qint64> bars{1, 1, 2, 1, 4, 2, 1, 3, 1, 1, 2};
    const QList<QRectF> exact = barcodeBars(bars, 120, 26, 1 / 0.78125);
    for (double k : {0.78125, 1.0, 1.5625, 3.125}) {
        const QList<QRect> px = barcodePixelBars(bars, 120, 26, 1 / 0.78125, k, k);
        ASSERT_EQ(px.size(), exact.size()) << k;
        for (qsizetype i = 0; i < px.size(); ++i) {
            EXPECT_GE(px[i].width(), 1) << k;
            EXPECT_LE(std::abs(px[i].left() - exact[i].left() * k), 0.5 + 1e-9) << k;
            EXPECT_EQ(px[i].height(), std::lround(26 * k)) << k;
            if (i > 0) { // gaps survive rounding: a bar never touches the one before
                EXPECT_GT(px[i].left(), px[i - 1].left() + px[i - 1].width() - 1) << k;
            }
        }
    }
    // Zero-width entries draw nothing; a bad scale draws nothing rather than everything.
    EXPECT_EQ(barcodePixelBars({0, 1, 2}, 12, 26, 1, 2, 2).size(), 1);
    EXPECT_TRUE(barcodePixelBars(bars, 120, 26, 1, 0, 1).isEmpty());
}
