/*
 * Three items paint simple shapes with QPainter. Their setters store a value, announce it and
 * request a repaint through update(); paint() then works from the stored values and the item's
 * size. SoftShadow also keeps finished pictures in a list shared by all its instances, so its
 * paint() often copies instead of drawing.
 */
#include "app/softshapes.h"

#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {
// True only if the value differed, so writing the same value again neither emits a signal nor
// costs a repaint.
template <class T> bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

BlockRow::BlockRow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// Unlike the other setters this one doesn't compare, so each assignment repaints, even with an
// equal list.
void BlockRow::setColors(const QVariantList &c)
{
    colors_ = c;
    emit changed();
    update();
}

void BlockRow::setRadius(qreal r)
{
    if (assign(radius_, r)) {
        emit changed();
        update();
    }
}

void BlockRow::paint(QPainter *p)
{
    const QRectF frame(0, 0, width(), height());
    const int n = int(colors_.size());
    if (frame.isEmpty() || n == 0)
        return;
    p->setRenderHint(QPainter::Antialiasing, true);
    if (radius_ > 0) {
        QPainterPath clip;
        clip.addRoundedRect(frame, radius_, radius_);
        p->setClipPath(clip);
    }
    for (int i = 0; i < n; ++i) {
        // Both edges come from the index, so a block ends exactly where the next begins: width 100
        // with three colours gives 0, 33.3, 66.7 and 100.
        const double x0 = frame.width() * i / n, x1 = frame.width() * (i + 1) / n;
        p->fillRect(QRectF(x0, 0, x1 - x0, frame.height()), colors_[i].value<QColor>());
    }
}

SoftShadow::SoftShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SoftShadow::setRadius(qreal r)
{
    if (assign(radius_, r)) {
        emit changed();
        update();
    }
}

void SoftShadow::setBlur(qreal b)
{
    if (assign(blur_, b)) {
        emit changed();
        update();
    }
}

void SoftShadow::setColor(const QColor &c)
{
    if (assign(color_, c)) {
        emit changed();
        update();
    }
}

// Concentric rounded rectangles, each adding a little alpha, approximate a Gaussian edge.
static void paintShadow(QPainter *p, const QRectF &frame, qreal radius, qreal blur, const QColor &color)
{
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(Qt::NoPen);
    // One layer for every two units of blur, so 36 gives 18; at least one, so that a blur of 0
    // still draws the shape.
    const int steps = std::max(1, int(std::ceil(blur / 2)));
    const double alphaPerStep = color.alphaF() / steps;
    for (int i = 0; i < steps; ++i) {
        // Blur 36 in 18 steps gives insets of 34, 32 and so on down to 0, which is the whole
        // frame.
        const double inset = blur * (steps - 1 - i) / steps; // widest first
        const QRectF r = frame.adjusted(inset, inset, -inset, -inset);
        // In an item smaller than twice the inset nothing is left of this layer; those with
        // smaller insets may still fit.
        if (r.width() <= 0 || r.height() <= 0)
            continue;
        QColor c = color;
        c.setAlphaF(float(alphaPerStep));
        p->setBrush(c);
        // The corner radius grows as the inset shrinks, which keeps the corners concentric: radius
        // 24 and blur 36 run from 26 to 60.
        const double rad = radius + (blur - inset);
        p->drawRoundedRect(r, std::min(rad, r.width() / 2), std::min(rad, r.height() / 2));
    }
}

// A row of cards shares one shadow: the last few drawn are kept, so moving the focus from card
// to card copies a picture instead of painting every ring again.
void SoftShadow::paint(QPainter *p)
{
    const QRectF frame(0, 0, width(), height());
    if (frame.isEmpty())
        return;
    const QTransform t = p->worldTransform();
    // The kept picture starts at the device origin, so only an unrotated painter without an offset
    // can use it; others paint directly below.
    if (t.type() <= QTransform::TxScale && t.dx() == 0 && t.dy() == 0) {
        static QMutex lock; // one render thread per window
        // Held until the copy is done, since `it` points into the shared list.
        QMutexLocker locked(&lock);
        struct Drawn {
            QSizeF size;
            QTransform t;
            qreal radius, blur;
            QColor color;
            QImage image;
        };
        static QList<Drawn> drawn;
        auto it = std::find_if(drawn.begin(), drawn.end(), [&](const Drawn &d) {
            return d.size == frame.size() && d.t == t && d.radius == radius_ && d.blur == blur_
                && d.color == color_;
        });
        if (it == drawn.end()) {
            // Sized after the transform, so the copy needs no rescaling: a 100 by 50 item at scale
            // 2 gets a 200 by 100 image.
            const QRectF device = t.mapRect(frame);
            QImage image(int(std::ceil(device.right())), int(std::ceil(device.bottom())),
                QImage::Format_RGBA8888_Premultiplied);
            if (image.isNull())
                return paintShadow(p, frame, radius_, blur_, color_);
            // A new QImage has undefined contents, and the translucent layers would blend with
            // them.
            image.fill(Qt::transparent);
            QPainter ip(&image);
            ip.setTransform(t);
            paintShadow(&ip, frame, radius_, blur_, color_);
            ip.end();
            // At most four are kept. The oldest painted goes first, however recently it was used,
            // as a hit doesn't reorder the list.
            if (drawn.size() >= 4)
                drawn.removeFirst();
            drawn.append({frame.size(), t, radius_, blur_, color_, image});
            it = drawn.end() - 1;
        }
        p->save();
        // The picture already contains the scale; leaving the transform on would apply it twice.
        p->resetTransform();
        p->drawImage(QPointF(0, 0), it->image);
        p->restore();
        return;
    }
    paintShadow(p, frame, radius_, blur_, color_);
}

RadialGlow::RadialGlow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RadialGlow::setColor(const QColor &c)
{
    if (assign(color_, c)) {
        emit changed();
        update();
    }
}

void RadialGlow::setCore(qreal c)
{
    if (assign(core_, c)) {
        emit changed();
        update();
    }
}

void RadialGlow::paint(QPainter *p)
{
    const QRectF frame(0, 0, width(), height());
    if (frame.isEmpty())
        return;
    // The gradient's radius is half the shorter side, so in an oblong item the ellipse is clear
    // beyond that distance.
    QRadialGradient g(frame.center(), std::min(frame.width(), frame.height()) / 2);
    QColor clear = color_;
    clear.setAlpha(0);
    QColor mid = color_;
    mid.setAlphaF(color_.alphaF() * 0.35f);
    g.setColorAt(0, color_);
    g.setColorAt(core_, color_);
    // Drops to 35% of the alpha at two fifths of the way from core to edge, then fades more
    // slowly; core 0.4 puts this stop at 0.64.
    g.setColorAt(core_ + (1 - core_) * 0.4, mid);
    g.setColorAt(1, clear);
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(Qt::NoPen);
    p->setBrush(g);
    p->drawEllipse(frame);
}
