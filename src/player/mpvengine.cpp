#include "player/mpvengine.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPointer>
#include <QRegularExpression>
#include <QtQuick/QQuickOpenGLUtils>

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace {
std::atomic<int> g_liveCores{0};

enum Observed : uint64_t { TimePos = 1, Duration, Pause, EofReached, Seeking };

void debugLine(bool on, const char *fmt, auto... args)
{
    if (!on)
        return;
    std::fprintf(stderr, "player: ");
    std::fprintf(stderr, fmt, args...);
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
}
} // namespace

// The mpv handle, shared by the engine (commands, events) and its drawer (render context):
// whichever lets go last destroys it.
struct MpvCore {
    mpv_handle *handle = nullptr;
    bool debug = false;
    std::atomic<bool> awaitingPicture{false};
    QElapsedTimer sinceLoad;

    ~MpvCore()
    {
        if (!handle)
            return;
        mpv_terminate_destroy(handle);
        int left = --g_liveCores;
        debugLine(debug, "mpv handles alive %d", left);
    }
};

namespace {
class MpvDrawer : public FrameDrawer {
public:
    explicit MpvDrawer(std::shared_ptr<MpvCore> core) : core_(std::move(core)) {}
    ~MpvDrawer() override
    {
        if (context_)
            mpv_render_context_free(context_);   // before the core can go
    }

    void setRepaintTarget(QObject *item) override
    {
        std::lock_guard lock(mutex_);
        target_ = item;
    }

    // Told (queued, on its thread) once the render context exists: mpv can't open its video
    // output before that, and a stream opened sooner would play without a picture.
    void setReadyTarget(QObject *engine)
    {
        std::lock_guard lock(mutex_);
        readyTarget_ = engine;
    }

    void draw(QOpenGLFramebufferObject *fbo) override
    {
        if (!context_ && !failed_)
            create();
        if (!context_)
            return;
        mpv_opengl_fbo target{static_cast<int>(fbo->handle()), fbo->width(), fbo->height(), 0};
        int flipY = 0;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &target},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(context_, params);
        QQuickOpenGLUtils::resetOpenGLState();
        if (core_->awaitingPicture.exchange(false))
            debugLine(core_->debug, "first picture %lld ms after load at %lld",
                      static_cast<long long>(core_->sinceLoad.elapsed()),
                      static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    }

private:
    static void *procAddress(void *, const char *name)
    {
        QOpenGLContext *gl = QOpenGLContext::currentContext();
        return gl ? reinterpret_cast<void *>(gl->getProcAddress(name)) : nullptr;
    }

    static void onUpdate(void *self)
    {
        auto *d = static_cast<MpvDrawer *>(self);
        std::lock_guard lock(d->mutex_);
        if (d->target_)
            QMetaObject::invokeMethod(d->target_, "update", Qt::QueuedConnection);
    }

    void create()
    {
        mpv_opengl_init_params gl{&MpvDrawer::procAddress, nullptr};
        const char *api = MPV_RENDER_API_TYPE_OPENGL;
        // No MPV_RENDER_PARAM_ADVANCED_CONTROL: without driving mpv_render_context_update
        // it would never draw.
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
                                     {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpv_render_context_create(&context_, core_->handle, params) < 0) {
            context_ = nullptr;
            failed_ = true;
            return;
        }
        mpv_render_context_set_update_callback(context_, &MpvDrawer::onUpdate, this);
        std::lock_guard lock(mutex_);
        if (readyTarget_)
            QMetaObject::invokeMethod(readyTarget_, "drawerReady", Qt::QueuedConnection);
    }

    std::shared_ptr<MpvCore> core_;
    mpv_render_context *context_ = nullptr;
    bool failed_ = false;
    std::mutex mutex_;
    QObject *target_ = nullptr;
    QObject *readyTarget_ = nullptr;
};

void setOption(mpv_handle *h, const char *name, const QByteArray &value)
{
    mpv_set_option_string(h, name, value.constData());
}
} // namespace

MpvEngine::MpvEngine(const Options &options, QObject *parent) : PlayerEngine(parent)
{
    // mpv refuses to start unless numbers are formatted the C way; Qt sets the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *h = mpv_create();
    if (!h)
        return;
    core_ = std::make_shared<MpvCore>();
    core_->handle = h;
    core_->debug = options.debugLog;
    int alive = ++g_liveCores;
    debugLine(options.debugLog, "mpv handles alive %d", alive);

    setOption(h, "vo", "libmpv");
    setOption(h, "terminal", "no");
    setOption(h, "msg-level", "all=no");
    setOption(h, "config", "no");
    setOption(h, "load-scripts", "no");
    setOption(h, "ytdl", "no");
    setOption(h, "osc", "no");
    setOption(h, "input-default-bindings", "no");
    setOption(h, "input-vo-keyboard", "no");
    setOption(h, "idle", "yes");
    // One stream, read by FFmpeg: a text answer (an error page, say) must not become a playlist
    // whose lines mpv would go on to open one by one.
    setOption(h, "demuxer", "lavf");
    setOption(h, "keep-open", "yes");   // the last picture stays at the end
    setOption(h, "hr-seek", "yes");     // a start or a skip never lands before its point
    setOption(h, "hwdec", "auto-safe");
    setOption(h, "tls-verify", "yes");
    if (!options.caFile.isEmpty())
        setOption(h, "tls-ca-file", options.caFile.toUtf8());
    setOption(h, "audio-client-name", "QuillbayTV");
    setOption(h, "user-agent", "QuillbayTV");
    if (options.speed > 0 && options.speed != 1.0)
        setOption(h, "speed", QByteArray::number(options.speed, 'f', 3));

    if (mpv_initialize(h) < 0) {
        core_.reset();
        return;
    }
    mpv_request_log_messages(h, qEnvironmentVariableIntValue("QUILLBAY_PLAYER_DEBUG") > 1 ? "v" : "warn");
    mpv_observe_property(h, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Duration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Pause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(h, EofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(h, Seeking, "seeking", MPV_FORMAT_FLAG);

    auto drawer = std::make_shared<MpvDrawer>(core_);
    drawer->setReadyTarget(this);
    drawer_ = drawer;
    waitForDrawer_.setSingleShot(true);
    waitForDrawer_.setInterval(3000);   // never shown: play anyway, the sound at least
    connect(&waitForDrawer_, &QTimer::timeout, this, &MpvEngine::drawerReady);
    // mpv may wake us on any thread; the queued call runs on ours, and never after the
    // callback is cleared in the destructor.
    mpv_set_wakeup_callback(h, [](void *self) {
        QMetaObject::invokeMethod(static_cast<MpvEngine *>(self), &MpvEngine::drainEvents,
                                  Qt::QueuedConnection);
    }, this);
}

MpvEngine::~MpvEngine()
{
    if (!core_)
        return;
    mpv_set_wakeup_callback(core_->handle, nullptr, nullptr);
    const char *stopCmd[] = {"stop", nullptr};
    mpv_command(core_->handle, stopCmd);
    if (drawer_) {
        drawer_->setRepaintTarget(nullptr);
        static_cast<MpvDrawer *>(drawer_.get())->setReadyTarget(nullptr);
    }
    drawer_.reset();
    core_.reset();   // the drawer may hold the core until the render thread lets it go
}

bool MpvEngine::isValid() const { return core_ != nullptr; }
int MpvEngine::liveCores() { return g_liveCores.load(); }
std::shared_ptr<FrameDrawer> MpvEngine::drawer() const { return drawer_; }

void MpvEngine::drawerReady()
{
    waitForDrawer_.stop();
    drawerReady_ = true;
    if (pending_) {
        const Pending p = *pending_;
        pending_.reset();
        load(p.url, p.start, p.paused);
    }
}

void MpvEngine::load(const QUrl &url, double startSeconds, bool paused)
{
    if (!core_)
        return;
    if (!drawerReady_) {
        pending_ = Pending{url, startSeconds, paused};
        if (!waitForDrawer_.isActive())
            waitForDrawer_.start();
        return;
    }
    description_.clear();
    lastPosition_ = -1;
    pictureShown_ = false;
    mpv_handle *h = core_->handle;
    setOption(h, "start", startSeconds > 0 ? QByteArray::number(startSeconds, 'f', 3) : "none");
    int flag = paused ? 1 : 0;
    mpv_set_property(h, "pause", MPV_FORMAT_FLAG, &flag);
    const QByteArray u = url.toString(QUrl::FullyEncoded).toUtf8();
    const char *cmd[] = {"loadfile", u.constData(), "replace", nullptr};
    core_->sinceLoad.start();
    core_->awaitingPicture = false;
    mpv_command(h, cmd);
}

void MpvEngine::stop()
{
    pending_.reset();
    if (!core_)
        return;
    const char *cmd[] = {"stop", nullptr};
    mpv_command(core_->handle, cmd);
}

void MpvEngine::setPaused(bool paused)
{
    if (pending_)
        pending_->paused = paused;
    if (!core_)
        return;
    int flag = paused ? 1 : 0;
    mpv_set_property_async(core_->handle, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvEngine::seek(double seconds)
{
    if (!core_)
        return;
    const QByteArray to = QByteArray::number(std::max(0.0, seconds), 'f', 3);
    const char *cmd[] = {"seek", to.constData(), "absolute+exact", nullptr};
    mpv_command_async(core_->handle, 0, cmd);
}

void MpvEngine::setSpeed(double rate)
{
    if (!core_ || !(rate > 0))
        return;
    mpv_set_property_async(core_->handle, 0, "speed", MPV_FORMAT_DOUBLE, &rate);
}

QString MpvEngine::describeLogLine(const QString &text)
{
    static const QRegularExpression http(QStringLiteral("HTTP error (\\d{3})([^\\r\\n]*)"));
    if (text.contains(QLatin1String("AVOption")))
        return {};   // option chatter, said on every load
    static const QRegularExpression network(QStringLiteral(
        "(certificate|handshake|TLS|SSL|Connection refused|timed out|Failed to resolve)[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption);
    if (auto m = http.match(text); m.hasMatch())
        return QStringLiteral("The hub answered HTTP error %1%2.").arg(m.captured(1), m.captured(2).trimmed().isEmpty() ? QString() : QStringLiteral(" ") + m.captured(2).trimmed());
    if (auto m = network.match(text); m.hasMatch()) {
        QString line = text.trimmed();
        if (int colon = line.indexOf(QLatin1String(": ")); colon > 0 && colon < 24)
            line = line.mid(colon + 2);   // drop ffmpeg's "tls: " and the like
        return QStringLiteral("The stream couldn't be reached: %1").arg(line);
    }
    return {};
}

void MpvEngine::drainEvents()
{
    QPointer<MpvEngine> self(this);
    // mpv hands out queued events before pending log lines, so a failure is reported only
    // once the queue is empty and the log lines that explain it have been read.
    bool failedLoad = false;
    while (self && core_) {
        mpv_event *ev = mpv_wait_event(core_->handle, 0);
        if (ev->event_id == MPV_EVENT_NONE) {
            if (failedLoad) {
                emit failed(description_);
            }
            break;
        }
        switch (ev->event_id) {
        case MPV_EVENT_LOG_MESSAGE: {
            auto *msg = static_cast<mpv_event_log_message *>(ev->data);
            const QString d = describeLogLine(QString::fromUtf8(msg->text));
            if (qEnvironmentVariableIntValue("QUILLBAY_PLAYER_DEBUG") > 1) std::fprintf(stderr, "mpv[%s] %s", msg->prefix, msg->text);
            // The HTTP status is the most telling; keep it over anything said later.
            if (!d.isEmpty() && (description_.isEmpty() || !description_.contains(QLatin1String("HTTP error"))))
                description_ = d;
            break;
        }
        case MPV_EVENT_PLAYBACK_RESTART:
            // Where the picture really is, before anyone hears that playback started.
            if (double t = 0; mpv_get_property(core_->handle, "time-pos", MPV_FORMAT_DOUBLE, &t) >= 0) {
                lastPosition_ = t;
                emit positionChanged(t);
            }
            if (!pictureShown_) {
                pictureShown_ = true;
                core_->awaitingPicture = true;
            }
            emit playbackStarted();
            break;
        case MPV_EVENT_END_FILE: {
            auto *end = static_cast<mpv_event_end_file *>(ev->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR)
                failedLoad = true;
            else if (end->reason == MPV_END_FILE_REASON_EOF) {
                emit endReached();
            }
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            auto *p = static_cast<mpv_event_property *>(ev->data);
            const bool has = p->format != MPV_FORMAT_NONE && p->data;
            switch (ev->reply_userdata) {
            case TimePos:
                if (has) {
                    double t = *static_cast<double *>(p->data);
                    // Every frame moves time-pos; a fifth of a second is fine enough for
                    // the clock on screen and the 10-second reports, and spares the bindings.
                    if (lastPosition_ < 0 || std::fabs(t - lastPosition_) >= 0.2) {
                        lastPosition_ = t;
                        emit positionChanged(t);
                    }
                }
                break;
            case Duration:
                emit durationChanged(has ? *static_cast<double *>(p->data) : 0.0);
                break;
            case Pause:
                if (has)
                    emit pausedChanged(*static_cast<int *>(p->data) != 0);
                break;
            case EofReached:
                if (has && *static_cast<int *>(p->data))
                    emit endReached();
                break;
            case Seeking:
                if (has)
                    emit seekingChanged(*static_cast<int *>(p->data) != 0);
                break;
            }
            break;
        }
        default:
            break;
        }
    }
}
