#include "boxcanvases.h"
#include "boxdrawing.h"

#include <QPainter>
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

void BoxCanvas::updateTextureSize()
{
    setTextureSize(QSize(int(std::ceil(width() * m_textureScale)),
                         int(std::ceil(height() * m_textureScale))));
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

BarcodeCanvas::BarcodeCanvas(QQuickItem *parent) : BoxCanvas(parent) {}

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
    p->setRenderHint(QPainter::Antialiasing);
    boxdraw::paintBarcode(p, m_bars, m_layoutWidth, height(), minUnit());
}
