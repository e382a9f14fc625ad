#pragma once
// The box's drawings as painted items: one texture each instead of a tree of shapes, so a screen
// of boxes stays cheap. textureScale is the scale the item is shown at in screen pixels (the box's
// own scale times the design canvas's); the window's device pixel ratio is added here, so the
// texture has one texel per device pixel. The picture is painted into an image that only the
// texture keeps (a painted item keeps another of its own): measured, a few MiB less per rental.
// A drawing that depends on a few values alone (the river scene: ten hues) names them in
// pictureKey(); its picture is then painted once and shared by every item with the same key,
// so a shelf coming into view paints nothing while the GUI thread waits on the render thread.
#include <QImage>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class BoxCanvas : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double textureScale READ textureScale WRITE setTextureScale NOTIFY textureScaleChanged)
public:
    explicit BoxCanvas(QQuickItem *parent = nullptr);
    double textureScale() const { return m_textureScale; }
    void setTextureScale(double);
    // device pixels per unit of this item
    double deviceScale() const;
    QSize textureSize() const { return m_textureSize; }
    // Paints in item units (the painter is scaled to the texture).
    virtual void paint(QPainter *) = 0;
    // The picture changed: paint again before the next frame.
    void update();
    // What the picture depends on besides the texture's size, when that is all: items with the
    // same key share one painted picture. Empty (the default): painted for this item alone.
    virtual QString pictureKey() const { return {}; }
signals:
    void textureScaleChanged();

protected:
    // Every pixel painted: no blending, and no clearing first.
    void setOpaquePainting(bool opaque) { m_opaque = opaque; }
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange, const ItemChangeData &) override;
    QSGNode *updatePaintNode(QSGNode *, UpdatePaintNodeData *) override;

private:
    void updateTextureSize();
    // The item's picture at size (in item units), painted or shared.
    QImage picture(const QSize &size);
    double m_textureScale = 1.0;
    QSize m_textureSize;
    bool m_opaque = false;
    bool m_dirty = true;
};

class CoverArtCanvas : public BoxCanvas {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double hue READ hue WRITE setHue NOTIFY hueChanged)
    Q_PROPERTY(double boxScale READ boxScale WRITE setBoxScale NOTIFY boxScaleChanged)
public:
    explicit CoverArtCanvas(QQuickItem *parent = nullptr);
    double hue() const { return m_hue; }
    void setHue(double);
    double boxScale() const { return m_boxScale; }
    void setBoxScale(double);
    void paint(QPainter *) override;
    QString pictureKey() const override;
signals:
    void hueChanged();
    void boxScaleChanged();

private:
    double m_hue = 0;
    double m_boxScale = 1;
};

class SteamboatCanvas : public BoxCanvas {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SteamboatCanvas(QQuickItem *parent = nullptr);
    void paint(QPainter *) override;
};

class BarcodeCanvas : public BoxCanvas {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList bars READ bars WRITE setBars NOTIFY barsChanged)
    // the width the bars are laid out in; the drawing may run past it (see extent)
    Q_PROPERTY(double layoutWidth READ layoutWidth WRITE setLayoutWidth NOTIFY layoutChanged)
    // screen points per unit of this item (a barcode unit is never less than one point)
    Q_PROPERTY(double pointScale READ pointScale WRITE setPointScale NOTIFY layoutChanged)
    Q_PROPERTY(double extent READ extent NOTIFY layoutChanged)
public:
    explicit BarcodeCanvas(QQuickItem *parent = nullptr);
    QVariantList bars() const { return m_barsVariant; }
    void setBars(const QVariantList &);
    double layoutWidth() const { return m_layoutWidth; }
    void setLayoutWidth(double);
    double pointScale() const { return m_pointScale; }
    void setPointScale(double);
    double extent() const;
    void paint(QPainter *) override;
signals:
    void barsChanged();
    void layoutChanged();

private:
    QVariantList m_barsVariant;
    QList<qint64> m_bars;
    double m_layoutWidth = 0;
    double m_pointScale = 1;
    double minUnit() const { return 1.0 / m_pointScale; }
};
