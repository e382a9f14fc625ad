#include "screens/news/quick/stillcopy.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QQuickWindow>
#include <QSGDynamicTexture>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGTextureProvider>
#include <QSurfaceFormat>
#include <cmath>

namespace {

// How many pictures a texture has held (a property of the texture).
constexpr char kPicture[] = "stillCopyPicture";

class CopyNode : public QSGRenderNode {
public:
    CopyNode() { setFlag(UsePreprocess, true); }
    ~CopyNode() override { releaseResources(); }

    QPointer<QSGTextureProvider> provider;
    QRectF area;
    QSize target; // the window's framebuffer in pixels

    StateFlags changedStates() const override { return RenderTargetState | ScissorState; }
    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
    QRectF rect() const override { return area; }

    // The texture's source hides itself and so is never brought up to date by its own node:
    // the copy asks for it, where the renderer updates its layers, before the frame's pass.
    // Copies of one texture share it: whichever brings it up to date counts a new picture on
    // the texture, so that every copy takes it.
    void preprocess() override
    {
        auto *dynamic = qobject_cast<QSGDynamicTexture *>(provider ? provider->texture() : nullptr);
        if (dynamic && dynamic->updateTexture())
            dynamic->setProperty(kPicture, dynamic->property(kPicture).toULongLong() + 1);
    }

    // The model-view matrix and the clips' (render state's scissor is not to be relied on) are
    // only to be had here, not in render(). A clip that is not a rectangle clips to its bounds.
    void prepare() override
    {
        modelView_ = matrix() ? *matrix() : QMatrix4x4();
        clipped_ = false;
        for (const QSGClipNode *c = clipList(); c; c = c->clipList()) {
            const QRectF r = c->matrix() ? c->matrix()->mapRect(c->clipRect()) : c->clipRect();
            clip_ = clipped_ ? clip_ & r : r;
            clipped_ = true;
        }
    }

    void render(const RenderState *state) override
    {
        QSGTexture *texture = provider ? provider->texture() : nullptr;
        auto *native = texture ? texture->nativeInterface<QNativeInterface::QSGOpenGLTexture>() : nullptr;
        QOpenGLContext *context = QOpenGLContext::currentContext();
        const QSize size = texture ? texture->textureSize() : QSize();
        if (!native || !context || area.isEmpty() || size.isEmpty() || target.isEmpty())
            return;
        QOpenGLExtraFunctions *f = context->extraFunctions();

        // The item's corners in framebuffer pixels (GL's origin is bottom left, as is NDC's).
        // The viewport is the whole window; GL's own may still be a layer's at this point.
        const QMatrix4x4 m = *state->projectionMatrix() * modelView_;
        const QPointF a = m.map(area.topLeft()), b = m.map(area.bottomRight());
        const auto px = [&](double ndc) { return int(std::lround((ndc + 1) / 2 * target.width())); };
        const auto py = [&](double ndc) { return int(std::lround((ndc + 1) / 2 * target.height())); };
        const int left = px(a.x()), right = px(b.x()), y0 = py(a.y()), y1 = py(b.y());
        const QRect onTarget(QPoint(left, std::min(y0, y1)), QPoint(right - 1, std::max(y0, y1) - 1));
        // What may be drawn on: the target, cut by the clips (x, y: bottom left).
        QRect allowed(0, 0, target.width(), target.height());
        if (clipped_) {
            const QPointF c0 = state->projectionMatrix()->map(clip_.topLeft());
            const QPointF c1 = state->projectionMatrix()->map(clip_.bottomRight());
            const int cy0 = py(c0.y()), cy1 = py(c1.y());
            allowed &= QRect(
                QPoint(px(c0.x()), std::min(cy0, cy1)), QPoint(px(c1.x()) - 1, std::max(cy0, cy1) - 1));
        }
        if (onTarget.isEmpty() || allowed.isEmpty())
            return;

        GLint drawFbo = 0, readFbo = 0;
        f->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
        f->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
        // Only the window's own framebuffer, whose size is known here.
        if (GLuint(drawFbo) != context->defaultFramebufferObject())
            return;
        if (!sourceFbo_) {
            f->glGenFramebuffers(1, &sourceFbo_);
            f->glGenFramebuffers(1, &copyFbo_);
        }
        // The picture is kept in a texture of the window's own pixel layout (BGRA), so that each
        // frame's copy is a plain copy of memory, with nothing converted.
        const quint64 picture = texture->property(kPicture).toULongLong();
        if (picture != picture_ || copySize_ != size || copyOf_ != native->nativeTexture()) {
            if (copySize_ != size) {
                if (copy_)
                    f->glDeleteTextures(1, &copy_);
                f->glGenTextures(1, &copy_);
                f->glBindTexture(GL_TEXTURE_2D, copy_);
                // (OpenGL ES takes only RGBA; a GPU's copy does not care.)
                const bool es = context->isOpenGLES();
                f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0,
                    es ? GL_RGBA : GL_BGRA, es ? GL_UNSIGNED_BYTE : GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
                f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
                f->glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy_, 0);
                copySize_ = size;
            }
            f->glBindFramebuffer(GL_READ_FRAMEBUFFER, sourceFbo_);
            f->glFramebufferTexture2D(
                GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, native->nativeTexture(), 0);
            f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
            f->glDisable(GL_SCISSOR_TEST);
            f->glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(),
                GL_COLOR_BUFFER_BIT, GL_NEAREST);
            copyOf_ = native->nativeTexture();
            picture_ = picture;
        }

        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFbo_);
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFbo));
        // A ShaderEffectSource's texture is mirrored (its default textureMirroring): row 0 is the
        // item's top edge, so it goes to y0. A window's own framebuffer is stored top row first
        // too, so there this is no flip in memory: a plain copy.
        if (onTarget.width() != size.width() || onTarget.height() != size.height()) {
            // Scaled: the clip as a scissor.
            f->glEnable(GL_SCISSOR_TEST);
            f->glScissor(allowed.x(), allowed.y(), allowed.width(), allowed.height());
            f->glBlitFramebuffer(
                0, 0, size.width(), size.height(), left, y0, right, y1, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        } else {
            // Pixel for pixel: the clip cuts the rectangles themselves, as a scissor would make
            // the copy a drawn one.
            const QRect dst = onTarget & allowed;
            f->glDisable(GL_SCISSOR_TEST);
            if (!dst.isEmpty()) {
                const int db = dst.y(), dt = dst.y() + dst.height(); // bottom and top rows, GL's way
                const auto row = [&](int y) { return y0 > y1 ? y0 - y : y - y0; };
                f->glBlitFramebuffer(dst.x() - left, row(db), dst.x() + dst.width() - left, row(dt), dst.x(),
                    db, dst.x() + dst.width(), dt, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            }
        }
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFbo));
    }

    void releaseResources() override
    {
        QOpenGLContext *context = QOpenGLContext::currentContext();
        if (context && sourceFbo_) {
            QOpenGLExtraFunctions *f = context->extraFunctions();
            f->glDeleteFramebuffers(1, &sourceFbo_);
            f->glDeleteFramebuffers(1, &copyFbo_);
            if (copy_)
                f->glDeleteTextures(1, &copy_);
        }
        sourceFbo_ = copyFbo_ = copy_ = 0;
        copySize_ = QSize();
    }

private:
    GLuint sourceFbo_ = 0, copyFbo_ = 0, copy_ = 0, copyOf_ = 0;
    QSize copySize_;
    quint64 picture_ = 0;
    QMatrix4x4 modelView_;
    QRectF clip_;
    bool clipped_ = false;
};

// Where the context cannot blit (OpenGL ES 2, OpenGL 2 without framebuffer objects): the
// texture drawn as an ordinary textured quad, brought up to date the same way.
class DrawnNode : public QSGNode {
public:
    explicit DrawnNode(QSGImageNode *image) : image(image)
    {
        setFlag(UsePreprocess, true);
        appendChildNode(image);
    }
    QPointer<QSGTextureProvider> provider;
    QSGImageNode *image;
    void preprocess() override
    {
        if (auto *dynamic = qobject_cast<QSGDynamicTexture *>(provider ? provider->texture() : nullptr))
            dynamic->updateTexture();
    }
};

bool canBlit()
{
    const QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return true;
    const QSurfaceFormat format = context->format();
    return context->isOpenGLES()
        ? format.majorVersion() >= 3
        : format.majorVersion() >= 3 || context->hasExtension("GL_ARB_framebuffer_object");
}

} // namespace

StillCopy::StillCopy(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    // The copy's place in pixels follows the window's size.
    connect(this, &QQuickItem::windowChanged, this, [this](QQuickWindow *w) {
        if (w) {
            connect(w, &QWindow::widthChanged, this, &QQuickItem::update, Qt::UniqueConnection);
            connect(w, &QWindow::heightChanged, this, &QQuickItem::update, Qt::UniqueConnection);
        }
    });
}

void StillCopy::setSource(QQuickItem *s)
{
    if (s == source_)
        return;
    source_ = s;
    emit sourceChanged();
    update();
}

QSGNode *StillCopy::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QSGTextureProvider *provider
        = source_ && source_->isTextureProvider() ? source_->textureProvider() : nullptr;
    if (!provider || !window()
        || window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL) {
        delete old;
        return nullptr;
    }
    if (!canBlit()) {
        auto *node = dynamic_cast<DrawnNode *>(old);
        if (!node) {
            delete old;
            node = new DrawnNode(window()->createImageNode());
        }
        node->provider = provider;
        node->image->setTexture(provider->texture());
        node->image->setOwnsTexture(false);
        node->image->setRect(boundingRect());
        node->image->setFiltering(QSGTexture::Linear);
        connect(provider, &QSGTextureProvider::textureChanged, this, &QQuickItem::update,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return node;
    }
    auto *node = dynamic_cast<CopyNode *>(old);
    if (!node) {
        delete old;
        node = new CopyNode;
    }
    if (node->provider != provider) {
        node->provider = provider;
        // A new picture in the texture is a new frame for the copy.
        connect(provider, &QSGTextureProvider::textureChanged, this, &QQuickItem::update,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    node->area = QRectF(0, 0, width(), height());
    node->target = (QSizeF(window()->size()) * window()->effectiveDevicePixelRatio()).toSize();
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}
