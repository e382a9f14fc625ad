#pragma once
// GradientBox: a (rounded) rectangle filled with a linear gradient in any direction.
//   stops:  list of colours, evenly spaced from start to end
//   start, end: points in unit coordinates (default Qt.point(0, 0) -> Qt.point(1, 1), i.e.
//               top-left corner to bottom-right corner)
//   radius: corner radius (default 0)
// Qt Quick's Rectangle only does vertical or horizontal gradients; this does diagonals.
#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class GradientBox : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList stops READ stops WRITE setStops NOTIFY changed)
    Q_PROPERTY(QPointF start READ start WRITE setStart NOTIFY changed)
    Q_PROPERTY(QPointF end READ end WRITE setEnd NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
public:
    explicit GradientBox(QQuickItem *parent = nullptr);
    QVariantList stops() const { return stops_; }
    void setStops(const QVariantList &s);
    QPointF start() const { return start_; }
    void setStart(QPointF p);
    QPointF end() const { return end_; }
    void setEnd(QPointF p);
    qreal radius() const { return radius_; }
    void setRadius(qreal r);
    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    QVariantList stops_;
    QPointF start_{0, 0};
    QPointF end_{1, 1};
    qreal radius_ = 0;
};
