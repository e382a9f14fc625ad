#pragma once
// MpvDrawer: draws an MpvCore's picture through mpv's OpenGL render API into the item's
// framebuffer object. Made on the GUI thread; once a renderer holds it, it lives on the render
// thread (the render context is made at the first draw and freed there). mpv's update callback
// repaints the target item; the ready target is told once the render context exists. The
// render context gets the window system's display, so that mpv can decode in hardware.
// A picture that comes while a frame is being drawn waits for that frame's swap and is drawn by
// the render thread itself (frameShown), so the GUI thread never stands blocked on a sync for it.
#include "player/playerengine.h"

#include <chrono>
#include <memory>
#include <mutex>

#include <mpv/render.h>

class MpvCore;

class MpvDrawer : public FrameDrawer {
public:
    explicit MpvDrawer(std::shared_ptr<MpvCore> core);
    ~MpvDrawer() override;
    MpvDrawer(const MpvDrawer &) = delete;
    MpvDrawer &operator=(const MpvDrawer &) = delete;

    void setRepaintTarget(QObject *item) override;
    // Its Q_INVOKABLE drawerReady() is called (queued, on its thread) once the render context
    // exists: mpv can't open its video output before that, and a stream opened sooner would
    // play without a picture. Null to stop.
    void setReadyTarget(QObject *engine);
    void draw(QOpenGLFramebufferObject *fbo) override;
    bool frameShown() override;

private:
    static void *procAddress(void *, const char *name);
    static void onUpdate(void *self);
    void create();
    static mpv_render_param displayParam();

    std::shared_ptr<MpvCore> core_;
    mpv_render_context *context_ = nullptr;
    bool failed_ = false;
    std::mutex mutex_;   // guards the rest: the targets (GUI thread), the frame (render thread), mpv's calls
    QObject *target_ = nullptr;
    QObject *readyTarget_ = nullptr;
    bool paced_ = false;     // the renderer calls frameShown
    bool drawing_ = false;   // from draw() until that frame is on screen
    bool late_ = false;      // a picture came meanwhile
    std::chrono::steady_clock::time_point drawStart_;
};
