#include "screens/news/quick/stillcopy.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QQuickWindow>
#include <QSGDynamicTexture>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGTextureProvider>
#include <cmath>

namespace {

class CopyNode : public QSGRenderNode {
public:
    CopyNode() { setFlag(UsePreprocess, true); }
    ~CopyNode() override { releaseResources(); }

    QPointer<QSGTextureProvider> provider;
    QRectF area;

    StateFlags changedStates() const override { return RenderTargetState | ScissorState; }
    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
    QRectF rect() const override { return area; }

    // The texture's source hides itself and so is never brought up to date by its own node:
    // the copy asks for it, where the renderer updates its layers, before the frame's pass.
    void preprocess() override
    {
        if (auto *dynamic = qobject_cast<QSGDynamicTexture *>(provider ? provider->texture() : nullptr))
            stale_ = dynamic->updateTexture() || stale_;
    }

    // The model-view matrix is only to be had here, not in render().
    void prepare() override { modelView_ = matrix() ? *matrix() : QMatrix4x4(); }

    void render(const RenderState *state) override
    {
        QSGTexture *texture = provider ? provider->texture() : nullptr;
        auto *native = texture ? texture->nativeInterface<QNativeInterface::QSGOpenGLTexture>() : nullptr;
        QOpenGLContext *context = QOpenGLContext::currentContext();
        const QSize size = texture ? texture->textureSize() : QSize();
        if (!native || !context || area.isEmpty() || size.isEmpty())
            return;
        QOpenGLExtraFunctions *f = context->extraFunctions();

        // The item's corners in framebuffer pixels (GL's origin is bottom left, as is NDC's).
        GLint viewport[4] = {};
        f->glGetIntegerv(GL_VIEWPORT, viewport);
        const QMatrix4x4 m = *state->projectionMatrix() * modelView_;
        const QPointF a = m.map(area.topLeft()), b = m.map(area.bottomRight());
        const auto px = [&](double ndc) { return int(std::lround(viewport[0] + (ndc + 1) / 2 * viewport[2])); };
        const auto py = [&](double ndc) { return int(std::lround(viewport[1] + (ndc + 1) / 2 * viewport[3])); };
        const int left = px(a.x()), right = px(b.x()), top = py(a.y()), bottom = py(b.y());
        if (left >= right || bottom >= top)
            return;

        GLint drawFbo = 0, readFbo = 0;
        f->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
        f->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
        if (!sourceFbo_) {
            f->glGenFramebuffers(1, &sourceFbo_);
            f->glGenFramebuffers(1, &copyFbo_);
        }
        // The picture is kept in a texture of the window's own pixel layout (BGRA), so that each
        // frame's copy is a plain copy of memory, with nothing converted.
        if (stale_ || copySize_ != size || copyOf_ != native->nativeTexture()) {
            if (copySize_ != size) {
                if (copy_)
                    f->glDeleteTextures(1, &copy_);
                f->glGenTextures(1, &copy_);
                f->glBindTexture(GL_TEXTURE_2D, copy_);
                f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_BGRA,
                                GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
                f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
                f->glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy_, 0);
                copySize_ = size;
            }
            f->glBindFramebuffer(GL_READ_FRAMEBUFFER, sourceFbo_);
            f->glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                      native->nativeTexture(), 0);
            f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
            f->glDisable(GL_SCISSOR_TEST);
            f->glBlitFramebuffer(0, 0, size.width(), size.height(), 0, 0, size.width(), size.height(),
                                 GL_COLOR_BUFFER_BIT, GL_NEAREST);
            copyOf_ = native->nativeTexture();
            stale_ = false;
        }

        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFbo_);
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFbo));
        if (state->scissorEnabled()) {
            const QRect clip = state->scissorRect();
            f->glEnable(GL_SCISSOR_TEST);
            f->glScissor(clip.x(), clip.y(), clip.width(), clip.height());
        } else {
            f->glDisable(GL_SCISSOR_TEST);
        }
        const bool exact = right - left == size.width() && top - bottom == size.height();
        // A ShaderEffectSource's texture is mirrored (its default textureMirroring): row 0 is the
        // item's top edge. A window's own framebuffer is stored top row first too, so this
        // flip in GL's terms is none in memory.
        f->glBlitFramebuffer(0, 0, size.width(), size.height(), left, top, right, bottom, GL_COLOR_BUFFER_BIT,
                             exact ? GL_NEAREST : GL_LINEAR);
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
    bool stale_ = true;
    QMatrix4x4 modelView_;
};

} // namespace

StillCopy::StillCopy(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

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
    QSGTextureProvider *provider = source_ && source_->isTextureProvider() ? source_->textureProvider() : nullptr;
    if (!provider || !window() || window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<CopyNode *>(old);
    if (!node)
        node = new CopyNode;
    if (node->provider != provider) {
        node->provider = provider;
        // A new picture in the texture is a new frame for the copy.
        connect(provider, &QSGTextureProvider::textureChanged, this, &QQuickItem::update,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    node->area = QRectF(0, 0, width(), height());
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}
