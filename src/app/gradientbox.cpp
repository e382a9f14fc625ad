/*
 * Paints a gradient whose end points are fractions of the item's size, so a resize keeps its
 * direction relative to the corners. A setter stores its value, emits changed() and schedules a
 * repaint.
 */
#include "app/gradientbox.h"

#include <QPainter>
#include <QPainterPath>

GradientBox::GradientBox(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GradientBox::setStops(const QVariantList &s)
{
    // Lists aren't compared, so even an equal one signals and repaints.
    stops_ = s;
    emit changed();
    update();
}

void GradientBox::setStart(QPointF p)
{
    if (p == start_)
        return;
    start_ = p;
    emit changed();
    update();
}

void GradientBox::setEnd(QPointF p)
{
    if (p == end_)
        return;
    end_ = p;
    emit changed();
    update();
}

void GradientBox::setRadius(qreal r)
{
    if (qFuzzyCompare(r, radius_))
        return;
    radius_ = r;
    emit changed();
    update();
}

void GradientBox::paint(QPainter *p)
{
    const QRectF frame(0, 0, width(), height());
    if (frame.isEmpty() || stops_.isEmpty())
        return;
    // Unit points scale by the frame: (1, 1) in a 200x100 item becomes (200, 100).
    QLinearGradient g(QPointF(start_.x() * frame.width(), start_.y() * frame.height()),
        QPointF(end_.x() * frame.width(), end_.y() * frame.height()));
    const int n = int(stops_.size());
    // Three stops land at 0, 0.5 and 1; a lone one takes 0, avoiding division by zero.
    for (int i = 0; i < n; ++i)
        g.setColorAt(n == 1 ? 0.0 : double(i) / (n - 1), stops_[i].value<QColor>());
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(Qt::NoPen);
    p->setBrush(g);
    if (radius_ > 0)
        p->drawRoundedRect(frame, radius_, radius_);
    else
        p->fillRect(frame, g);
}
