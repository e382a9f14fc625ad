#include "player/videoplayer.h"

#include "player/mpvengine.h"
#include "player/playerlog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QPointer>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSet>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Drawers let go of by a renderer wait here until the window has shown a frame without them:
// freeing mpv's render context can block for a while, and whatever frame is on screen stays
// there meanwhile. They go after the next swap, or when the window's scene graph goes, both
// on the render thread with the window's GL context current.
class Retired {
public:
    static void add(QQuickWindow *window, std::shared_ptr<FrameDrawer> drawer)
    {
        std::lock_guard lock(mutex_);
        if (!watched_.contains(window)) {
            watched_.insert(window);
            QObject::connect(
                window, &QQuickWindow::frameSwapped, window, [window] { release(window); },
                Qt::DirectConnection);
            QObject::connect(
                window, &QQuickWindow::sceneGraphInvalidated, window, [window] { release(window); },
                Qt::DirectConnection);
            QObject::connect(window, &QObject::destroyed, [window] { forget(window); });
        }
        drawers_.push_back({window, std::move(drawer)});
    }

private:
    // A window gone without its scene graph saying so: with no GL context to free them in,
    // its drawers are left alone.
    static void forget(QQuickWindow *window)
    {
        std::lock_guard lock(mutex_);
        watched_.remove(window);
        const auto before = drawers_.size();
        for (auto it = drawers_.begin(); it != drawers_.end();) {
            if (it->first == window) {
                new std::shared_ptr<FrameDrawer>(std::move(it->second)); // deliberately kept
                it = drawers_.erase(it);
            } else {
                ++it;
            }
        }
        if (drawers_.size() != before)
            qCWarning(lcPlayer, "window gone before its retired pictures could be freed");
    }

    static void release(QQuickWindow *window)
    {
        std::vector<std::shared_ptr<FrameDrawer>> going;
        {
            std::lock_guard lock(mutex_);
            for (auto it = drawers_.begin(); it != drawers_.end();) {
                if (it->first == window) {
                    going.push_back(std::move(it->second));
                    it = drawers_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (!going.empty())
            qCDebug(lcPlayer, "picture off screen, releasing its drawer");
    } // the drawers go here, outside the lock

    static inline std::mutex mutex_;
    static inline QSet<QQuickWindow *> watched_;
    static inline std::vector<std::pair<QQuickWindow *, std::shared_ptr<FrameDrawer>>> drawers_;
};

// The picture in the scene graph, on the render thread. Where the item fills the pass's whole
// target unclipped (the full-screen player and news), mpv draws straight into it: no texture of
// its own and no second pass to copy one onto the screen. Anywhere else it draws into a
// framebuffer of the item's size in pixels, only when there is something new, and that is
// copied into place. Straight in, every frame of the window is a whole picture drawn again by
// mpv; so where the window draws many more frames than mpv has pictures (a crawl moving over
// the news), the picture goes aside too, where a frame without a new one costs only the copy.
class VideoNode : public QSGRenderNode {
public:
    explicit VideoNode(QQuickWindow *window) : window_(window)
    {
        // A picture that comes while any frame is drawn is drawn in the next frame, asked for
        // from here, so the GUI thread never waits for the frame in flight (FramePacing).
        if (!window)
            return;
        started_ = QObject::connect(
            window, &QQuickWindow::beforeRendering, window,
            [this] {
                if (drawer_)
                    drawer_->frameStarted();
            },
            Qt::DirectConnection);
        swapped_ = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                if (drawer_ && drawer_->frameShown() && window_) {
                    stale_ = true;
                    window_->update();
                }
            },
            Qt::DirectConnection);
    }
    ~VideoNode() override
    {
        QObject::disconnect(started_); // on the render thread, which emits them
        QObject::disconnect(swapped_);
        releaseResources();
        retire();
    }

    // GUI thread blocked: the drawer to use, the item's size and where it stands in the
    // window's pixels (from the top); a new picture may be there.
    void sync(std::shared_ptr<FrameDrawer> drawer, const QSizeF &size, const QRect &place)
    {
        place_ = place;
        if (drawer != drawer_) {
            retire(); // this frame draws black; the old drawer goes after it is shown
            drawer_ = std::move(drawer);
        }
        size_ = size;
        stale_ = true;
    }

    StateFlags changedStates() const override
    {
        return ViewportState | ScissorState | ColorState | BlendState | DepthState | StencilState | CullState
            | RenderTargetState;
    }
    RenderingFlags flags() const override { return BoundedRectRendering | OpaqueRendering; }
    QRectF rect() const override { return {QPointF(0, 0), size_}; }

    void releaseResources() override
    {
        if (QOpenGLContext::currentContext())
            aside_.reset();
        else
            aside_.release(); // no context to free it in: left alone
    }

    void render(const RenderState *) override
    {
        QOpenGLContext *context = QOpenGLContext::currentContext();
        if (!context)
            return;
        QOpenGLExtraFunctions *gl = context->extraFunctions();
        GLint target = 0;
        GLint viewport[4] = {};
        GLint scissorBox[4] = {};
        gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        gl->glGetIntegerv(GL_VIEWPORT, viewport);
        gl->glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        const bool scissored = gl->glIsEnabled(GL_SCISSOR_TEST);
        const QRect whole(viewport[0], viewport[1], viewport[2], viewport[3]);
        // Counted from the bottom, as OpenGL does.
        const QRect place(
            place_.x(), whole.height() - place_.y() - place_.height(), place_.width(), place_.height());
        if (!drawer_) {
            QRect box = place;
            if (scissored)
                box &= QRect(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
            gl->glEnable(GL_SCISSOR_TEST);
            gl->glScissor(box.x(), box.y(), box.width(), box.height());
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT);
        } else if (straight(place == whole && !clipList())) {
            aside_.reset();
            say(Straight);
            drawer_->draw(unsigned(target), whole.size());
        } else if (!place.isEmpty()) {
            say(Aside);
            if (!aside_ || aside_->size() != place.size()) {
                QOpenGLFramebufferObjectFormat format;
                format.setInternalTextureFormat(GL_RGB8); // opaque
                aside_ = std::make_unique<QOpenGLFramebufferObject>(place.size(), format);
                stale_ = true;
                aside_->bind(); // black until a picture is drawn into it
                gl->glDisable(GL_SCISSOR_TEST);
                gl->glClearColor(0, 0, 0, 1);
                gl->glClear(GL_COLOR_BUFFER_BIT);
            }
            if (stale_)
                drawer_->draw(aside_->handle(), place.size());
            gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, aside_->handle());
            gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target));
            // The copy honours the scissor, which is the item's clip.
            if (scissored) {
                gl->glEnable(GL_SCISSOR_TEST);
                gl->glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
            } else {
                gl->glDisable(GL_SCISSOR_TEST);
            }
            gl->glBlitFramebuffer(0, 0, place.width(), place.height(), place.left(), place.top(),
                place.left() + place.width(), place.top() + place.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        stale_ = false;
        // What the scene graph goes on with: its target, viewport and scissor.
        gl->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        gl->glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        gl->glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        if (scissored)
            gl->glEnable(GL_SCISSOR_TEST);
        else
            gl->glDisable(GL_SCISSOR_TEST);
    }

private:
    // Whether to draw straight in this frame. Over each few seconds the frames that brought
    // no new picture are counted: when they are most of them while pictures come (a crawl over
    // playing news), a copy's cost (about a fifth of a picture's) beats drawing again; a
    // margin either way keeps it from flapping, and a load, a seek or a pause, when pictures
    // stop while the window still moves, changes nothing.
    bool straight(bool possible)
    {
        ++(stale_ ? fresh_ : repeats_);
        if (!clock_.isValid())
            clock_.start();
        if (clock_.elapsed() >= 4000) {
            const double share = double(repeats_) / double(repeats_ + fresh_);
            // Two such stretches running: longer than a bar's slide or a seek's wait.
            votes_ = fresh_ >= 50 && share > 0.45 ? votes_ + 1 : 0;
            if (votes_ >= 2)
                asideWanted_ = true;
            else if (share < 0.25)
                asideWanted_ = false;
            fresh_ = repeats_ = 0;
            clock_.restart();
        }
        return possible && !asideWanted_;
    }

    enum Way { None, Straight, Aside };
    void say(Way way)
    {
        if (way == way_)
            return;
        way_ = way;
        qCDebug(lcPlayer,
            way == Straight ? "picture drawn straight into the window" : "picture drawn aside and copied");
    }

    void retire()
    {
        if (!drawer_)
            return;
        if (window_)
            Retired::add(window_, std::move(drawer_));
        drawer_.reset(); // no window to wait for: at once
    }

    std::shared_ptr<FrameDrawer> drawer_;
    QPointer<QQuickWindow> window_; // read on the render thread while the GUI thread waits
    std::unique_ptr<QOpenGLFramebufferObject> aside_; // where the picture can't go straight
    QSizeF size_;
    QRect place_;
    Way way_ = None;
    // Frames of the current few seconds with and without something new, and what they chose.
    int fresh_ = 0;
    int repeats_ = 0;
    QElapsedTimer clock_;
    int votes_ = 0;
    bool asideWanted_ = false;
    bool stale_ = true; // the item asked for a frame since the last draw
    QMetaObject::Connection started_, swapped_;
};

} // namespace

VideoPlayer::VideoPlayer(QQuickItem *parent) : QQuickItem(parent), speed_(defaultSpeed())
{
    setFlag(ItemHasContents);
    // Its place in the window's pixels follows the window's size (a scaled canvas moves it
    // without changing the item).
    connect(this, &QQuickItem::windowChanged, this, [this](QQuickWindow *w) {
        if (w) {
            connect(w, &QWindow::widthChanged, this, &QQuickItem::update, Qt::UniqueConnection);
            connect(w, &QWindow::heightChanged, this, &QQuickItem::update, Qt::UniqueConnection);
        }
    });
}

VideoPlayer::~VideoPlayer()
{
    closing_ = true; // nothing is emitted from here on
    dropEngine();
}

double VideoPlayer::defaultSpeed()
{
    bool ok = false;
    double s = qEnvironmentVariable("QUILLBAY_PLAYBACK_SPEED").toDouble(&ok);
    return ok && s > 0 && s <= 100 ? s : 1.0;
}

QSGNode *VideoPlayer::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<VideoNode *>(old);
    if (!node)
        node = new VideoNode(window());
    const qreal dpr = window()->effectiveDevicePixelRatio();
    const QRectF scene = mapRectToScene(boundingRect());
    const QRect place(QPoint(qRound(scene.left() * dpr), qRound(scene.top() * dpr)),
        QPoint(qRound(scene.right() * dpr) - 1, qRound(scene.bottom() * dpr) - 1));
    node->sync(drawer(), size(), place);
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}

std::shared_ptr<FrameDrawer> VideoPlayer::drawer() const
{
    return engine_ ? engine_->drawer() : nullptr;
}

void VideoPlayer::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void VideoPlayer::componentComplete()
{
    QQuickItem::componentComplete();
    start();
}

void VideoPlayer::setSource(const QUrl &url)
{
    if (url == source_)
        return;
    source_ = url;
    emit sourceChanged();
    if (isComponentComplete())
        start();
}

void VideoPlayer::setStartPosition(double s)
{
    if (s == startPosition_)
        return;
    startPosition_ = s; // taken by the next source only: a running player is left alone
    emit startPositionChanged();
}

void VideoPlayer::setPaused(bool p)
{
    if (p == paused_)
        return;
    const bool wasPlaying = playing();
    paused_ = p;
    if (engine_)
        engine_->setPaused(p);
    if (closing_)
        return;
    qCDebug(lcPlayer, "paused %d", int(p));
    emit pausedChanged();
    if (wasPlaying != playing())
        emit playingChanged();
}

void VideoPlayer::setSpeed(double s)
{
    if (!(s > 0) || s == speed_)
        return;
    speed_ = s;
    if (engine_)
        engine_->setSpeed(s);
    emit speedChanged();
}

void VideoPlayer::setCaptions(bool shown)
{
    if (shown == captions_)
        return;
    captions_ = shown;
    if (engine_)
        engine_->setCaptions(shown);
    qCDebug(lcPlayer, "captions %d", int(shown));
    emit captionsChanged();
}

void VideoPlayer::setCaptionsPosition(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == captionsPosition_)
        return;
    captionsPosition_ = percent;
    if (engine_)
        engine_->setCaptionsPosition(percent);
    emit captionsPositionChanged();
}

void VideoPlayer::setCaFile(const QString &file)
{
    if (file == caFile_)
        return;
    caFile_ = file; // the next engine trusts it; a running one is left alone
    emit caFileChanged();
}

bool VideoPlayer::playing() const
{
    return engine_ && started_ && !paused_ && !ended_;
}

void VideoPlayer::stop()
{
    const bool wasPlaying = playing();
    dropEngine();
    const bool hadPicture = started_;
    started_ = false;
    setSeekPending(false);
    if (closing_)
        return;
    if (hadPicture)
        emit pictureShownChanged();
    if (wasPlaying)
        emit playingChanged();
}

void VideoPlayer::seek(double seconds)
{
    if (!engine_)
        return;
    if (duration_ > 0)
        seconds = std::min(seconds, duration_);
    seconds = std::max(0.0, seconds);
    qCDebug(lcPlayer, "seek to %.3f", seconds);
    engine_->seek(seconds);
    seekStartedMs_ = QDateTime::currentMSecsSinceEpoch();
    setSeekPending(true);
    setPosition(seconds); // the clock follows the press at once; mpv confirms after the seek
    if (seconds < duration_)
        setEnded(false);
}

void VideoPlayer::skip(double seconds)
{
    seek(position_ + seconds);
}

void VideoPlayer::ensureEngine()
{
    if (engine_)
        return;
    MpvEngine::Options o;
    o.caFile = caFile_;
    o.speed = speed_;
    o.captions = captions_;
    auto engine = std::make_unique<MpvEngine>(o);
    if (!engine->isValid())
        return;
    engine_ = std::move(engine);
    if (auto d = engine_->drawer())
        d->setRepaintTarget(this);
    if (captionsPosition_ != 100)
        engine_->setCaptionsPosition(captionsPosition_);

    connect(engine_.get(), &PlayerEngine::positionChanged, this, &VideoPlayer::setPosition);
    connect(engine_.get(), &PlayerEngine::durationChanged, this, &VideoPlayer::setDuration);
    connect(engine_.get(), &PlayerEngine::pausedChanged, this, [this](bool p) {
        if (p != paused_) {
            const bool wasPlaying = playing();
            paused_ = p;
            emit pausedChanged();
            if (wasPlaying != playing())
                emit playingChanged();
        }
    });
    connect(engine_.get(), &PlayerEngine::tracksFound, this, [this](bool has) { setTracks(true, has); });
    connect(engine_.get(), &PlayerEngine::seekingChanged, this, [this](bool s) { seeking_ = s; });
    connect(engine_.get(), &PlayerEngine::playbackStarted, this, [this] {
        if (seekPending_) {
            qCDebug(lcPlayer, "seek landed at %.3f after %lld ms", position_,
                static_cast<long long>(QDateTime::currentMSecsSinceEpoch() - seekStartedMs_));
            setSeekPending(false);
        }
        if (!started_) {
            qCDebug(lcPlayer, "started at %.3f", position_);
            setStarted(true);
            emit started();
        }
    });
    connect(engine_.get(), &PlayerEngine::endReached, this, [this] {
        setSeekPending(false); // a seek to the very end may restart nothing
        if (!ended_) {
            qCDebug(lcPlayer, "end reached at %.3f", position_);
            setEnded(true);
            emit endReached();
        }
    });
    connect(engine_.get(), &PlayerEngine::failed, this, [this](const QString &description) {
        // The one line per failed load; the address without user info or query.
        qCWarning(lcPlayer, "failed: %s (%s)",
            qPrintable(QString(description).replace(QLatin1Char('\n'), QLatin1String(" \u2014 "))),
            qPrintable(source_.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        setStarted(false);
        setSeekPending(false);
        setErrorString(description);
        emit failed(description);
    });
    update();
}

void VideoPlayer::dropEngine()
{
    if (!engine_)
        return;
    engine_->disconnect(this);
    if (auto d = engine_->drawer())
        d->setRepaintTarget(nullptr);
    engine_.reset();
    if (!closing_)
        update(); // the renderer lets the drawer (and with it the mpv core) go
}

void VideoPlayer::start()
{
    if (source_.isEmpty()) {
        stop();
        return;
    }
    ensureEngine();
    setErrorString({});
    setEnded(false);
    setStarted(false);
    setSeekPending(false);
    setPosition(startPosition_ > 0 ? startPosition_ : 0);
    setDuration(0);
    setTracks(false, false);
    if (!engine_) {
        const QString m
            = QCoreApplication::translate("VideoPlayer", "The video player could not be started.");
        qCWarning(lcPlayer, "failed: %s", qPrintable(m));
        setErrorString(m);
        emit failed(m);
        return;
    }
    qCDebug(lcPlayer, "source %s",
        qPrintable(source_.toDisplayString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveQuery)));
    qCDebug(lcPlayer, "load from %.3f", startPosition_);
    engine_->load(source_, startPosition_, paused_);
}

void VideoPlayer::setPosition(double p)
{
    if (p == position_ || closing_)
        return;
    position_ = p;
    emit positionChanged();
}

void VideoPlayer::setDuration(double d)
{
    if (d == duration_ || closing_)
        return;
    duration_ = d;
    emit durationChanged();
}

void VideoPlayer::setStarted(bool s)
{
    if (s == started_)
        return;
    const bool wasPlaying = playing();
    started_ = s;
    if (closing_)
        return;
    emit pictureShownChanged();
    if (wasPlaying != playing())
        emit playingChanged();
}

void VideoPlayer::setEnded(bool e)
{
    if (e == ended_)
        return;
    const bool wasPlaying = playing();
    ended_ = e;
    if (closing_)
        return;
    emit endedChanged();
    if (wasPlaying != playing())
        emit playingChanged();
}

void VideoPlayer::setSeekPending(bool s)
{
    if (s == seekPending_)
        return;
    seekPending_ = s;
    if (!closing_)
        emit seekingChanged();
}

void VideoPlayer::setErrorString(const QString &s)
{
    if (s == errorString_)
        return;
    errorString_ = s;
    if (!closing_)
        emit errorStringChanged();
}

void VideoPlayer::setTracks(bool known, bool hasCaptions)
{
    if (known == tracksKnown_ && hasCaptions == hasCaptions_)
        return;
    tracksKnown_ = known;
    hasCaptions_ = hasCaptions;
    if (!closing_)
        emit tracksChanged();
}
