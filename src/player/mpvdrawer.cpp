#include "player/mpvdrawer.h"

#include "player/mpvcore.h"

#include "player/playerlog.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QOpenGLContext>
#include <QSize>
#include <QtQuick/QQuickOpenGLUtils>
#include <qpa/qplatformnativeinterface.h>

#include <mpv/render_gl.h>

MpvDrawer::MpvDrawer(std::shared_ptr<MpvCore> core) : core_(std::move(core)) { }

MpvDrawer::~MpvDrawer()
{
    if (context_)
        mpv_render_context_free(context_); // before the core can go
}

void MpvDrawer::setRepaintTarget(QObject *item)
{
    std::lock_guard lock(mutex_);
    target_ = item;
}

void MpvDrawer::setReadyTarget(QObject *engine)
{
    std::lock_guard lock(mutex_);
    readyTarget_ = engine;
}

void MpvDrawer::draw(unsigned framebuffer, const QSize &size)
{
    if (!context_ && !failed_)
        create();
    if (!context_)
        return;
    pacing_.drawing();
    // Whether this draw shows a new picture or the last one again.
    if (mpv_render_context_update(context_) & MPV_RENDER_UPDATE_FRAME)
        ++framesDrawn_;
    mpv_opengl_fbo target{static_cast<int>(framebuffer), size.width(), size.height(), 0};
    int flipY = 1;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target}, {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(context_, params);
    QQuickOpenGLUtils::resetOpenGLState();
    core_->pictureDrawn();
}

bool MpvDrawer::frameShown()
{
    switch (pacing_.shown()) {
    case FramePacing::Next::Nothing:
        return false;
    case FramePacing::Next::Draw:
        return true;
    case FramePacing::Next::Drop:
        break;
    }
    if (!context_ || !QOpenGLContext::currentContext())
        return true; // it can't be let go here: drawn, then
    // Taken without a frame, so mpv goes on to the seek's own picture at once.
    int skip = 1;
    mpv_render_param params[]
        = {{MPV_RENDER_PARAM_SKIP_RENDERING, &skip}, {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(context_, params);
    QQuickOpenGLUtils::resetOpenGLState();
    qCDebug(lcPlayer, "picture of the place left let go");
    return false;
}

void *MpvDrawer::procAddress(void *, const char *name)
{
    QOpenGLContext *gl = QOpenGLContext::currentContext();
    return gl ? reinterpret_cast<void *>(gl->getProcAddress(name)) : nullptr;
}

void MpvDrawer::onUpdate(void *self)
{
    auto *d = static_cast<MpvDrawer *>(self);
    if (!d->pacing_.picture())
        return; // the render thread draws it once the frame it is drawing is out
    std::lock_guard lock(d->mutex_);
    if (d->target_)
        QMetaObject::invokeMethod(d->target_, "update", Qt::QueuedConnection);
}

// The window system's display connection, which mpv needs for hardware decoding (VA-API
// interop); none on other platforms, where it decodes in software.
mpv_render_param MpvDrawer::displayParam()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    const QString platform = QGuiApplication::platformName();
    if (native && platform == QLatin1String("xcb")) {
        if (void *display = native->nativeResourceForIntegration("display"))
            return {MPV_RENDER_PARAM_X11_DISPLAY, display};
    } else if (native && platform.startsWith(QLatin1String("wayland"))) {
        if (void *display = native->nativeResourceForIntegration("wl_display"))
            return {MPV_RENDER_PARAM_WL_DISPLAY, display};
    }
    return {MPV_RENDER_PARAM_INVALID, nullptr};
}

void MpvDrawer::create()
{
    mpv_opengl_init_params gl{&MpvDrawer::procAddress, nullptr};
    const char *api = MPV_RENDER_API_TYPE_OPENGL;
    const mpv_render_param display = displayParam();
    const char *on = display.type == MPV_RENDER_PARAM_X11_DISPLAY ? "an X11 display"
        : display.type == MPV_RENDER_PARAM_WL_DISPLAY             ? "a Wayland display"
                                                                  : "no display";
    qCDebug(lcPlayer, "render context on %s", on);
    // No MPV_RENDER_PARAM_ADVANCED_CONTROL: without driving mpv_render_context_update it would
    // never draw. The display goes last: where there is none, it ends the list.
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl}, display, {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&context_, core_->handle(), params) < 0) {
        context_ = nullptr;
        failed_ = true;
        return;
    }
    mpv_render_context_set_update_callback(context_, &MpvDrawer::onUpdate, this);
    std::lock_guard lock(mutex_);
    if (readyTarget_)
        QMetaObject::invokeMethod(readyTarget_, "drawerReady", Qt::QueuedConnection);
}
