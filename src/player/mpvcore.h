#pragma once
// MpvCore: one mpv handle, made with the options every player uses, and shared by the
// GUI-thread engine (commands, events) and the render-thread drawer (render context):
// whichever lets go last destroys it. It also times a load's first picture, which the engine
// marks and the drawer sees drawn.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

struct mpv_handle;

class MpvCore {
public:
    struct Options {
        QString caFile; // extra trusted CA; empty: the system store only
        double speed = 1.0;
        bool captions = false; // the subtitle track shown
    };
    // An initialised core, or null when mpv can't be created or started.
    static std::shared_ptr<MpvCore> create(const Options &options);
    ~MpvCore();
    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    mpv_handle *handle() const { return handle_; }
    // One option as text; a value mpv refuses leaves the option as it was.
    static void setOption(mpv_handle *h, const char *name, const QByteArray &value);

    // GUI thread: a load starts; then, once it plays, its first picture is awaited.
    void loadStarted();
    void awaitPicture();
    // Render thread, after each draw: the first one after awaitPicture() is logged.
    void pictureDrawn();

private:
    explicit MpvCore(mpv_handle *handle);

    mpv_handle *handle_;
    std::atomic<bool> awaitingPicture_{false};
    std::atomic<int64_t> loadStartedMs_{0}; // monotonic clock
};
