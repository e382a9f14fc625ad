#include "boxcanvases.h"
#include "boxdrawing.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>

BoxCanvas::BoxCanvas(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void BoxCanvas::setTextureScale(double s)
{
    if (!std::isfinite(s) || s <= 0)
        s = 1.0;
    if (s == m_textureScale)
        return;
    m_textureScale = s;
    updateTextureSize();
    emit textureScaleChanged();
}

void BoxCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        updateTextureSize();
}

void BoxCanvas::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        updateTextureSize();
}

double BoxCanvas::deviceScale() const
{
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return m_textureScale * (std::isfinite(dpr) && dpr > 0 ? dpr : 1.0);
}

void BoxCanvas::updateTextureSize()
{
    const QSize size(int(std::ceil(width() * deviceScale())), int(std::ceil(height() * deviceScale())));
    if (size == textureSize())
        return;
    setTextureSize(size);
    update();
}

CoverArtCanvas::CoverArtCanvas(QQuickItem *parent) : BoxCanvas(parent)
{
    setOpaquePainting(true);
}

void CoverArtCanvas::setHue(double h)
{
    if (h == m_hue)
        return;
    m_hue = h;
    update();
    emit hueChanged();
}

void CoverArtCanvas::setBoxScale(double s)
{
    if (s == m_boxScale)
        return;
    m_boxScale = s;
    update();
    emit boxScaleChanged();
}

void CoverArtCanvas::paint(QPainter *p)
{
    p->setRenderHint(QPainter::Antialiasing);
    boxdraw::paintCoverArt(p, width(), height(), m_boxScale, m_hue);
}

SteamboatCanvas::SteamboatCanvas(QQuickItem *parent) : BoxCanvas(parent)
{
    setImplicitSize(132, 84);
}

void SteamboatCanvas::paint(QPainter *p)
{
    p->setRenderHint(QPainter::Antialiasing);
    boxdraw::paintSteamboat(p, QRectF(0, 0, width(), width() * 84.0 / 132.0));
}

// Bars are whole texels and the texture is sampled, not filtered, so every bar edge on screen
// is one step from ink to paper at any scale.
BarcodeCanvas::BarcodeCanvas(QQuickItem *parent) : BoxCanvas(parent)
{
    setAntialiasing(false);
    setSmooth(false);
}

void BarcodeCanvas::setBars(const QVariantList &bars)
{
    m_barsVariant = bars;
    m_bars = boxdraw::barsFromVariant(bars);
    update();
    emit barsChanged();
    emit layoutChanged();
}

void BarcodeCanvas::setLayoutWidth(double w)
{
    if (w == m_layoutWidth)
        return;
    m_layoutWidth = w;
    update();
    emit layoutChanged();
}

void BarcodeCanvas::setPointScale(double s)
{
    if (!std::isfinite(s) || s <= 0)
        s = 1.0;
    if (s == m_pointScale)
        return;
    m_pointScale = s;
    update();
    emit layoutChanged();
}

double BarcodeCanvas::extent() const
{
    return boxdraw::barcodeExtent(m_bars, m_layoutWidth, minUnit());
}

void BarcodeCanvas::paint(QPainter *p)
{
    // The painter is scaled from item units to texels; the bars are snapped in texels.
    const QTransform toTexels = p->worldTransform();
    p->setWorldTransform(QTransform());
    p->setRenderHint(QPainter::Antialiasing, false);
    boxdraw::paintBarcode(p, m_bars, m_layoutWidth, height(), minUnit(), toTexels.m11(), toTexels.m22());
}
