#pragma once
// What VideoPlayer needs of a playback engine. The mpv engine is the one we ship; another
// engine only has to implement this and draw its picture through a FrameDrawer.
#include <QObject>
#include <QUrl>
#include <memory>

class QObject;
class QSize;

// Draws the engine's current picture. Lives on the render thread once handed over (draw
// and the destructor run there with the OpenGL context current); requestRepaint may be
// called by the engine from any thread.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    // Fills all of an OpenGL framebuffer of this size (0: the window's own), its bottom row
    // first as OpenGL counts them, with the current picture.
    virtual void draw(unsigned framebuffer, const QSize &size) = 0;
    // The item to repaint when a new picture is ready (GUI thread; null to stop).
    virtual void setRepaintTarget(QObject *item) = 0;
    // Render thread, as each frame starts and once it is on screen: frameShown is true when a
    // new picture came while the frame was being drawn, which the caller then draws in a frame
    // of the render thread's own. A renderer that never calls them has every picture repainted
    // through the target item.
    virtual void frameStarted() { }
    virtual bool frameShown() { return false; }
};

class PlayerEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PlayerEngine() override = default;

    // Opens url, paused or not, starting at startSeconds (precise: never before it); <= 0 is
    // the beginning.
    virtual void load(const QUrl &url, double startSeconds, bool paused) = 0;
    virtual void stop() = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void seek(double seconds) = 0; // absolute media time, precise
    virtual void setSpeed(double rate) = 0; // the pitch is kept
    // Shows or hides the stream's subtitle track, once it has one.
    virtual void setCaptions(bool shown) = 0;
    // Where captions stand: the bottom of their area as a percentage of the picture's height.
    virtual void setCaptionsPosition(int percent) = 0;
    virtual std::shared_ptr<FrameDrawer> drawer() const = 0;

signals:
    // All on the engine's thread.
    void positionChanged(double seconds);
    void durationChanged(double seconds);
    void pausedChanged(bool paused);
    void seekingChanged(bool seeking);
    void playbackStarted(); // a load's (or a seek's) first picture is ready
    void endReached();
    void failed(const QString &description); // empty: the engine has no description
    void tracksFound(bool hasCaptions); // a load's tracks are known
};
