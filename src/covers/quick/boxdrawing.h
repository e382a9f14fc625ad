#pragma once
// Geometry and painting of the box's three drawings: the night river scene, the steamer and the
// barcode. The geometry is kept apart from the painting so it can be checked without a screen.
#include <QColor>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QVariantList>

class QPainter;

namespace boxdraw {

inline const QColor navy{11, 16, 38};
inline const QColor cream{247, 244, 236};
inline const QColor gold{255, 203, 45};
inline const QColor teal{31, 111, 139};

// Layers of the river scene in a w x h rectangle at box scale s.
struct ArtLayout {
    QRectF moon; // circle's bounding square
    QRectF water;
    QRectF boat; // the steamer's 132 x 84 design box
    QRectF fog;
};
ArtLayout artLayout(double w, double h, double s);

// Hue in degrees; the returned colours are the sky's top and bottom and the water.
struct ArtColors {
    QColor skyTop, skyBottom, water;
};
ArtColors artColors(double hueDegrees);

// The steamer's shapes, in its 132-unit design, scaled to a drawing width.
struct SteamboatShapes {
    QRectF smoke, wheel, hull, cabin, stack, cap;
    QList<QRectF> windows;
    double hullRadius = 0, wheelLine = 0, spokeLine = 0;
};
SteamboatShapes steamboatShapes(const QRectF &box);

// Bars of a barcode in a W x H rectangle: even entries are bars, odd ones gaps, each entry
// followed by one unit; the unit never drops below one point (minUnit, in the rectangle's own
// units, when it is drawn scaled), so a narrow rectangle is overrun.
QList<QRectF> barcodeBars(const QList<qint64> &bars, double W, double H, double minUnit = 1.0);
// Right edge of the drawing (0 when there is nothing to draw).
double barcodeExtent(const QList<qint64> &bars, double W, double minUnit = 1.0);
QList<qint64> barsFromVariant(const QVariantList &);
// The bars in whole pixels of a drawing sx, sy pixels per unit: edges rounded to the nearest
// pixel, a bar at least one pixel wide.
QList<QRect> barcodePixelBars(
    const QList<qint64> &bars, double W, double H, double minUnit, double sx, double sy);

void paintSteamboat(QPainter *, const QRectF &box);
void paintCoverArt(QPainter *, double w, double h, double s, double hueDegrees);
// Into a painter without scaling, sx, sy pixels per unit.
void paintBarcode(
    QPainter *, const QList<qint64> &bars, double W, double H, double minUnit, double sx, double sy);

} // namespace boxdraw
