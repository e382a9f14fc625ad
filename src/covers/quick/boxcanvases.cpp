#include "boxcanvases.h"
#include "boxdrawing.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <cmath>

namespace {
// Pictures shared by key, for every window's render thread; bounded by their bytes (KiB), so
// a screen's worth of each size stays (ten hues at 4K are about 7 MiB).
QMutex sharedPicturesLock;
QCache<QString, QImage> &sharedPictures()
{
    static QCache<QString, QImage> cache(12 * 1024);
    return cache;
}
} // namespace

BoxCanvas::BoxCanvas(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAntialiasing(true);
}

void BoxCanvas::update()
{
    m_dirty = true;
    QQuickItem::update();
}

// Painted as a painted item paints: the item's size rounded, the painter scaled from it to the
// texture, smooth hints when antialiased, the image cleared unless every pixel is painted.
QSGNode *BoxCanvas::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    const QSize size(qRound(width()), qRound(height()));
    if (m_textureSize.isEmpty() || size.isEmpty() || !window()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        m_dirty = true;
    }
    if (m_dirty || !node->texture()) {
        node->setTexture(window()->createTextureFromImage(picture(size)));
        m_dirty = false;
    }
    node->setRect(QRectF(QPointF(0, 0), QSizeF(size)));
    node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(m_textureSize)));
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return node;
}

QImage BoxCanvas::picture(const QSize &size)
{
    QString key = pictureKey();
    if (!key.isEmpty()) {
        key += QStringLiteral("|%1x%2|%3x%4|%5|%6")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(m_textureSize.width())
                   .arg(m_textureSize.height())
                   .arg(int(m_opaque))
                   .arg(int(antialiasing()));
        QMutexLocker lock(&sharedPicturesLock);
        if (const QImage *shared = sharedPictures().object(key))
            return *shared;
    }
    QImage image(m_textureSize, m_opaque ? QImage::Format_RGBX8888 : QImage::Format_RGBA8888_Premultiplied);
    if (!m_opaque)
        image.fill(Qt::transparent);
    QPainter p(&image);
    if (antialiasing())
        p.setRenderHints(
            QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(double(m_textureSize.width()) / size.width(), double(m_textureSize.height()) / size.height());
    paint(&p);
    p.end();
    if (!key.isEmpty()) {
        QMutexLocker lock(&sharedPicturesLock);
        sharedPictures().insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    }
    return image;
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
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        updateTextureSize();
        update();
    }
}

void BoxCanvas::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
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
    if (size == m_textureSize)
        return;
    m_textureSize = size;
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

// The scene is drawn from the item's size, the box scale and the hue alone.
QString CoverArtCanvas::pictureKey() const
{
    return QStringLiteral("art|%1|%2|%3|%4")
        .arg(m_hue, 0, 'g', 17)
        .arg(m_boxScale, 0, 'g', 17)
        .arg(width(), 0, 'g', 17)
        .arg(height(), 0, 'g', 17);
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
