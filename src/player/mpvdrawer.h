#pragma once
// MpvDrawer: draws an MpvCore's picture through mpv's OpenGL render API into the framebuffer
// it is given (the window's own, or the item's where it can't draw there). Made on the GUI thread; once a
// renderer holds it, it lives on the render thread (the render context is made at the first draw and freed
// there). mpv's update callback repaints the target item; the ready target is told once the render context
// exists. The render context gets the window system's display, so that mpv can decode in hardware. A picture
// that comes while a frame is being drawn is drawn by the render thread (FramePacing), and one a seek has
// left behind is let go undrawn. It counts the new pictures it has drawn, for the player's frame figures.
#include "player/framepacing.h"
#include "player/playerengine.h"

#include <atomic>
#include <cstdint>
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
    void draw(unsigned framebuffer, const QSize &size) override;
    void frameStarted() override { pacing_.frameStarted(); }
    bool frameShown() override;
    // A seek has been sent (GUI thread): a picture still waiting to be drawn is of the old place.
    void seekSent() { pacing_.seeking(); }
    // New pictures drawn so far (any thread).
    int64_t framesDrawn() const { return framesDrawn_; }

private:
    static void *procAddress(void *, const char *name);
    static void onUpdate(void *self);
    void create();
    static mpv_render_param displayParam();

    std::shared_ptr<MpvCore> core_;
    mpv_render_context *context_ = nullptr;
    bool failed_ = false;
    std::atomic<int64_t> framesDrawn_{0};
    std::mutex mutex_; // guards the two targets, set on the GUI thread, read on mpv's
    QObject *target_ = nullptr;
    QObject *readyTarget_ = nullptr;
    FramePacing pacing_;
};
