#pragma once
// VeneerBackground: the wood panel. No required fields; fills whatever size it is given.
//   radius: optional rounded corners (the panel clips itself to them; default 0).
// Drawn as a diagonal walnut gradient (top-left to bottom-right) with vertical grain stripes
// multiplied over it. The stripes depend only on the width, so every panel of one width looks
// the same and a wider one extends a narrower one to the right.
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

struct VeneerStripe {
    double x;
    double width;
    double opacity; // black, multiplied
};

class VeneerBackground : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit VeneerBackground(QQuickItem *parent = nullptr);
    qreal radius() const { return radius_; }
    void setRadius(qreal r);
    void paint(QPainter *painter) override;

    static QList<VeneerStripe> stripes(double width);

signals:
    void radiusChanged();

private:
    qreal radius_ = 0;
};
