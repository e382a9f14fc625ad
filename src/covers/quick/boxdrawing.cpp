/*
 * Turns sizes, a hue and bar widths into rectangles and colours, then paints from them; nothing is
 * kept between calls. The scene's painter asks artLayout and artColors first and hands the boat's
 * box to the steamer's painter, which places its own shapes in it. A barcode goes from unit to
 * bars to whole pixels to fills, and its extent is read from the same bars, so the two agree.
 */
#include "boxdrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace boxdraw {

namespace {
// The steamer's design box is 132 units wide and 84 high.
constexpr double kBoatUnits = 132.0;
constexpr double kBoatAspect = 84.0 / 132.0;

QColor hsb(double h, double s, double b)
{
    return QColor::fromHsvF(float(h), float(s), float(b));
}

QColor withOpacity(QColor c, double a)
{
    c.setAlphaF(float(a));
    return c;
}

// A bar width can only be drawn forwards; a stray negative entry counts as nothing.
qint64 entryWidth(qint64 e)
{
    return std::max<qint64>(e, 0);
}
} // namespace

ArtLayout artLayout(double w, double h, double s)
{
    ArtLayout l;
    // The moon follows the box scale, while the other layers follow the rectangle: its centre sits
    // 52 * s from the right and 48 * s from the top.
    const double d = 52 * s;
    l.moon = QRectF(w - 52 * s - d / 2, 48 * s - d / 2, d, d);
    l.water = QRectF(0, h - 0.27 * h, w, 0.27 * h);
    const double bw = 0.7 * w, bh = bw * kBoatAspect;
    l.boat = QRectF(0.47 * w - bw / 2, 0.6 * h - bh / 2, bw, bh);
    // Fog starts a little above the water: for h = 100 the water begins at 73 and the fog at 70.
    l.fog = QRectF(0, h - 0.3 * h, w, 0.3 * h);
    return l;
}

ArtColors artColors(double hueDegrees)
{
    // fmod keeps the sign, so a negative hue is lifted by one turn: -30 gives -0.083, then 0.917
    // (330 degrees). fromHsvF needs a hue from 0 to 1.
    double H = std::isfinite(hueDegrees) ? std::fmod(hueDegrees / 360.0, 1.0) : 0.0;
    if (H < 0)
        H += 1.0;
    return {hsb(H, 0.55, 0.42), hsb(H, 0.6, 0.22), hsb(H, 0.45, 0.3)};
}

SteamboatShapes steamboatShapes(const QRectF &box)
{
    // Scale comes from the width alone; the box's height is not read, so callers keep the 132 to
    // 84 ratio.
    const double k = box.width() / kBoatUnits;
    auto r = [&](double x, double y, double w, double h) {
        return QRectF(box.x() + x * k, box.y() + y * k, w * k, h * k);
    };
    SteamboatShapes b;
    b.smoke = r(28, 0, 42, 42);
    b.wheel = r(94, 36, 34, 34);
    b.hull = r(6, 54, 106, 24);
    b.cabin = r(22, 32, 66, 23);
    b.stack = r(34, 13, 11, 20);
    b.cap = r(33, 3, 13, 13);
    for (double x : {28, 43, 58, 73})
        b.windows.append(r(x, 38, 8, 9));
    b.hullRadius = 5 * k;
    b.wheelLine = 3.5 * k;
    b.spokeLine = 2.5 * k;
    return b;
}

// Needs a non-empty list, or the total would be 0. Each entry counts its width plus one: {3, 1, 4}
// totals 11, so W = 110 gives a unit of 10.
static double barcodeUnit(const QList<qint64> &bars, double W, double minUnit)
{
    double total = 0;
    for (qint64 e : bars)
        total += double(entryWidth(e)) + 1.0;
    if (!std::isfinite(minUnit) || minUnit <= 0)
        minUnit = 1.0;
    return std::max(W / total, minUnit);
}

QList<QRectF> barcodeBars(const QList<qint64> &bars, double W, double H, double minUnit)
{
    QList<QRectF> out;
    if (bars.isEmpty())
        return out;
    const double unit = barcodeUnit(bars, W, minUnit);
    double x = 0;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const double b = unit * double(entryWidth(bars[i]));
        if (i % 2 == 0)
            out.append(QRectF(x, 0, b, H));
        // Gaps advance x without being drawn. With {3, 1, 4} and a unit of 10, the bars span 0 to
        // 30 and 60 to 100; the last unit stays blank, so the extent is 100, not 110.
        x += b + unit;
    }
    return out;
}

double barcodeExtent(const QList<qint64> &bars, double W, double minUnit)
{
    const QList<QRectF> r = barcodeBars(bars, W, 1, minUnit);
    double right = 0;
    for (const QRectF &b : r)
        right = std::max(right, b.right());
    return right;
}

QList<qint64> barsFromVariant(const QVariantList &list)
{
    QList<qint64> out;
    out.reserve(list.size());
    for (const QVariant &v : list) {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // Widths are small by construction; anything else is not a barcode we can draw.
        out.append(ok ? std::clamp<qint64>(n, 0, 64) : 0);
    }
    return out;
}

void paintSteamboat(QPainter *p, const QRectF &box)
{
    const SteamboatShapes b = steamboatShapes(box);
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(withOpacity(gold, 0.55));
    p->drawEllipse(b.smoke);

    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(cream, b.wheelLine));
    p->drawEllipse(b.wheel);
    p->setPen(QPen(cream, b.spokeLine));
    const QPointF c = b.wheel.center();
    p->drawLine(QPointF(c.x(), b.wheel.top()), QPointF(c.x(), b.wheel.bottom()));
    p->drawLine(QPointF(b.wheel.left(), c.y()), QPointF(b.wheel.right(), c.y()));

    // Hull after wheel, so it hides the wheel's lower left part.
    p->setPen(Qt::NoPen);
    p->setBrush(navy);
    p->drawRoundedRect(b.hull, b.hullRadius, b.hullRadius);
    p->drawRect(b.cabin);
    p->drawRect(b.stack);
    p->setBrush(teal);
    p->drawEllipse(b.cap);
    p->setBrush(cream);
    for (const QRectF &w : b.windows)
        p->drawRect(w);
    p->restore();
}

void paintCoverArt(QPainter *p, double w, double h, double s, double hueDegrees)
{
    const ArtLayout l = artLayout(w, h, s);
    const ArtColors c = artColors(hueDegrees);
    p->save();
    // The moon does not shrink with the rectangle and could stick out of a small one.
    p->setClipRect(QRectF(0, 0, w, h));
    p->setPen(Qt::NoPen);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, c.skyTop);
    sky.setColorAt(1, c.skyBottom);
    p->fillRect(QRectF(0, 0, w, h), sky);

    p->setBrush(withOpacity(teal, 0.9));
    p->drawEllipse(l.moon);

    p->fillRect(l.water, c.water);

    paintSteamboat(p, l.boat);

    // Gradient points are in painter coordinates, not relative to the filled rectangle.
    QLinearGradient fog(0, l.fog.top(), 0, l.fog.bottom());
    fog.setColorAt(0, withOpacity(cream, 0));
    fog.setColorAt(1, withOpacity(cream, 0.8));
    p->fillRect(l.fog, fog);
    p->restore();
}

QList<QRect> barcodePixelBars(
    const QList<qint64> &bars, double W, double H, double minUnit, double sx, double sy)
{
    QList<QRect> out;
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0)
        return out;
    const int bottom = std::max(1, int(std::lround(H * sy)));
    for (const QRectF &r : barcodeBars(bars, W, H, minUnit)) {
        // Must come before the one-pixel minimum below, which would make an empty bar visible.
        if (r.width() <= 0)
            continue;
        const int left = int(std::lround(r.left() * sx));
        // A bar from 10.1 to 10.4 pixels rounds to 10 at both edges, so its right edge moves to
        // 11.
        const int right = std::max(left + 1, int(std::lround(r.right() * sx)));
        out.append(QRect(left, 0, right - left, bottom));
    }
    return out;
}

void paintBarcode(
    QPainter *p, const QList<qint64> &bars, double W, double H, double minUnit, double sx, double sy)
{
    for (const QRect &r : barcodePixelBars(bars, W, H, minUnit, sx, sy))
        p->fillRect(r, navy);
}

} // namespace boxdraw
