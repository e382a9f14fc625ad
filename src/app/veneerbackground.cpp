#include "app/veneerbackground.h"
#include "app/stationcolors.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>

VeneerBackground::VeneerBackground(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void VeneerBackground::setRadius(qreal r)
{
    if (qFuzzyCompare(r, radius_))
        return;
    radius_ = r;
    emit radiusChanged();
    update();
}

QList<VeneerStripe> VeneerBackground::stripes(double width)
{
    QList<VeneerStripe> out;
    if (!(width > 0))
        return out;
    double x = 0;
    uint32_t seed = 0x9E3779B9u;
    do {
        seed = seed * 1664525u + 1013904223u; // wraps modulo 2^32
        const uint32_t a = seed % 3, b = seed % 5;
        out.append({x, double(a + 1), double(seed % 7) / 100.0 + 0.03});
        x += a + b + 3;
    } while (x < width);
    return out;
}

void VeneerBackground::paint(QPainter *p)
{
    const QRectF frame(0, 0, width(), height());
    if (frame.isEmpty())
        return;
    // Drawn unclipped first, then cut to the rounded corners in one clipped copy: a path clip on
    // every stripe is far slower in the raster engine.
    QImage panel(frame.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter q(&panel);
        QLinearGradient g(frame.topLeft(), frame.bottomRight());
        g.setColorAt(0.0, QColor::fromRgb(palette::walnut));
        g.setColorAt(0.5, QColor::fromRgb(palette::walnutDark));
        g.setColorAt(1.0, QColor(74, 51, 39));
        q.fillRect(frame, g);
        // Multiplying by black at opacity a leaves (1 - a) of the colour below, which is exactly
        // what ordinary blending of black at opacity a gives; the ordinary path is the fast one.
        for (const VeneerStripe &s : stripes(frame.width()))
            q.fillRect(QRectF(s.x, 0, s.width, frame.height()), QColor::fromRgbF(0, 0, 0, float(s.opacity)));
    }
    if (radius_ > 0) {
        p->setRenderHint(QPainter::Antialiasing, true);
        QPainterPath shape;
        shape.addRoundedRect(frame, radius_, radius_);
        p->setClipPath(shape);
    }
    p->drawImage(QPointF(0, 0), panel);
}
