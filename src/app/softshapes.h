#pragma once
// Small shapes drawn once into a texture, where a shader effect would cost a render pass
// (and, on a software-rendered box, a shader compile) on every start:
//
//   BlockRow { colors: [...]; radius: 18 }      equal blocks left to right, sharing the width,
//                                               clipped to a rounded rectangle of `radius`
//   SoftShadow { radius: 24; blur: 36; color }  a blurred rounded rectangle: the item's rect
//                                               minus `blur` on every side is the solid core,
//                                               fading out to its edges (use with negative margins)
//   RadialGlow { color }                        a disc fading from `color` at `core` (a fraction
//                                               of the radius, default 0.4) to clear at its edge;
//                                               animate its scale and opacity, not its size
#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class BlockRow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
public:
    explicit BlockRow(QQuickItem *parent = nullptr);
    QVariantList colors() const { return colors_; }
    void setColors(const QVariantList &c);
    qreal radius() const { return radius_; }
    void setRadius(qreal r);
    void paint(QPainter *p) override;
signals:
    void changed();

private:
    QVariantList colors_;
    qreal radius_ = 0;
};

class SoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
public:
    explicit SoftShadow(QQuickItem *parent = nullptr);
    qreal radius() const { return radius_; }
    void setRadius(qreal r);
    qreal blur() const { return blur_; }
    void setBlur(qreal b);
    QColor color() const { return color_; }
    void setColor(const QColor &c);
    void paint(QPainter *p) override;
signals:
    void changed();

private:
    qreal radius_ = 0;
    qreal blur_ = 24;
    QColor color_{0, 0, 0};
};

class RadialGlow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal core READ core WRITE setCore NOTIFY changed)
public:
    explicit RadialGlow(QQuickItem *parent = nullptr);
    QColor color() const { return color_; }
    void setColor(const QColor &c);
    qreal core() const { return core_; }
    void setCore(qreal c);
    void paint(QPainter *p) override;
signals:
    void changed();

private:
    QColor color_{255, 0, 0};
    qreal core_ = 0.4;
};
