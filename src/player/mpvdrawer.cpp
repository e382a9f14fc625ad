#include "player/mpvdrawer.h"

#include "player/mpvcore.h"

#include "player/playerlog.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QtQuick/QQuickOpenGLUtils>
#include <qpa/qplatformnativeinterface.h>

#include <mpv/render_gl.h>

namespace {
// A frame still not on screen after this is taken as lost (a frame drawn to no swap, such as a
// grab): pictures go to the item again.
constexpr auto kLongestFrame = std::chrono::milliseconds(250);
} // namespace

MpvDrawer::MpvDrawer(std::shared_ptr<MpvCore> core) : core_(std::move(core)) {}

MpvDrawer::~MpvDrawer()
{
    if (context_)
        mpv_render_context_free(context_);   // before the core can go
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

void MpvDrawer::draw(QOpenGLFramebufferObject *fbo)
{
    if (!context_ && !failed_)
        create();
    if (!context_)
        return;
    {
        std::lock_guard lock(mutex_);
        drawing_ = true;
        late_ = false;
        drawStart_ = std::chrono::steady_clock::now();
    }
    mpv_opengl_fbo target{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
    int flipY = 0;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(context_, params);
    QQuickOpenGLUtils::resetOpenGLState();
    core_->pictureDrawn();
}

bool MpvDrawer::frameShown()
{
    std::lock_guard lock(mutex_);
    paced_ = true;
    const bool late = drawing_ && late_;
    drawing_ = late_ = false;
    return late;
}

void *MpvDrawer::procAddress(void *, const char *name)
{
    QOpenGLContext *gl = QOpenGLContext::currentContext();
    return gl ? reinterpret_cast<void *>(gl->getProcAddress(name)) : nullptr;
}

void MpvDrawer::onUpdate(void *self)
{
    auto *d = static_cast<MpvDrawer *>(self);
    std::lock_guard lock(d->mutex_);
    // Asked of the item while a frame is being drawn, the GUI thread's sync for it would wait
    // for that frame, and the GUI thread with it: a key pressed meanwhile would wait as long.
    if (d->paced_ && d->drawing_ && std::chrono::steady_clock::now() - d->drawStart_ < kLongestFrame) {
        d->late_ = true;
        return;
    }
    d->drawing_ = false;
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
    const char *on = display.type == MPV_RENDER_PARAM_X11_DISPLAY  ? "an X11 display"
                     : display.type == MPV_RENDER_PARAM_WL_DISPLAY ? "a Wayland display"
                                                                   : "no display";
    qCDebug(lcPlayer, "render context on %s", on);
    // No MPV_RENDER_PARAM_ADVANCED_CONTROL: without driving mpv_render_context_update it would
    // never draw. The display goes last: where there is none, it ends the list.
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                 display,
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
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
