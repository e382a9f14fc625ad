#include "player/mpvengine.h"

#include "player/mpvcore.h"
#include "player/mpvdrawer.h"
#include "player/playerlog.h"
#include "player/streamguard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>

#include <mpv/client.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
enum Observed : uint64_t { TimePos = 1, Duration, Pause, EofReached, Seeking, Speed, SubVisibility };
// Command replies carry this bit and the load's number, so a late one from an earlier load is
// told apart.
constexpr uint64_t kCaptionsAdded = uint64_t(1) << 62;

// Sets one FFmpeg option of the demuxer's list, keeping the others.
void setDemuxerOption(mpv_handle *h, const char *key, const char *value)
{
    mpv_node list;
    if (mpv_get_property(h, "demuxer-lavf-o", MPV_FORMAT_NODE, &list) < 0)
        return;
    QList<QByteArray> keys, values;
    if (list.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < list.u.list->num; ++i) {
            const mpv_node &v = list.u.list->values[i];
            if (strcmp(list.u.list->keys[i], key) != 0 && v.format == MPV_FORMAT_STRING) {
                keys.append(list.u.list->keys[i]);
                values.append(v.u.string);
            }
        }
    }
    mpv_free_node_contents(&list);
    keys.append(key);
    values.append(value);
    std::vector<char *> k, v;
    std::vector<mpv_node> nodes(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].data());
        nodes[i].format = MPV_FORMAT_STRING;
        nodes[i].u.string = values[i].data();
    }
    mpv_node_list map{int(keys.size()), nodes.data(), k.data()};
    mpv_node node;
    node.format = MPV_FORMAT_NODE_MAP;
    node.u.list = &map;
    mpv_set_property(h, "demuxer-lavf-o", MPV_FORMAT_NODE, &node);
}

// mpv tries audio outputs and hardware decoders in turn and complains of each one that is
// missing (ALSA without a card, JACK, CUDA, VDPAU, VA-API without a driver) before it settles.
// Those probes are not failures: debug level. What it settled on is still said ("no sound",
// and the player's own decoder line).
bool isProbe(const char *prefix, const QByteArray &text)
{
    const QByteArray p(prefix);
    return p.startsWith("ao/") || (p == "ao" && text.startsWith("Failed to initialize audio driver"))
        || p == "vaapi" || p == "vdpau" || p == "cuda"
        || (p == "ffmpeg" && text.startsWith("AVHWDeviceContext"));
}

// A libmpv log message, at its own level (probes lower), in the player's category.
void logMpvMessage(const mpv_event_log_message &msg)
{
    QByteArray text(msg.text);
    if (text.endsWith('\n'))
        text.chop(1);
    if (msg.log_level <= MPV_LOG_LEVEL_WARN && isProbe(msg.prefix, text)) {
        qCDebug(lcPlayer, "mpv[%s] %s", msg.prefix, text.constData());
        return;
    }
    switch (msg.log_level) {
    case MPV_LOG_LEVEL_FATAL:
        qCCritical(lcPlayer, "mpv[%s] %s", msg.prefix, text.constData());
        break;
    case MPV_LOG_LEVEL_ERROR:
    case MPV_LOG_LEVEL_WARN:
        qCWarning(lcPlayer, "mpv[%s] %s", msg.prefix, text.constData());
        break;
    case MPV_LOG_LEVEL_INFO:
        qCInfo(lcPlayer, "mpv[%s] %s", msg.prefix, text.constData());
        break;
    default:
        qCDebug(lcPlayer, "mpv[%s] %s", msg.prefix, text.constData());
        break;
    }
}
} // namespace

MpvEngine::MpvEngine(const Options &options, QObject *parent)
    : PlayerEngine(parent), captionSource_(options.caFile)
{
    connect(&captionSource_, &CaptionSource::found, this, &MpvEngine::captionsFound);
    core_ = MpvCore::create({options.caFile, options.speed, options.captions});
    if (!core_)
        return;
    mpv_handle *h = core_->handle();
    mpv_request_log_messages(h, PlayerLog::level() > 1 ? "v" : "warn");
    mpv_observe_property(h, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Duration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, Pause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(h, EofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(h, Seeking, "seeking", MPV_FORMAT_FLAG);
    mpv_observe_property(h, Speed, "speed", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, SubVisibility, "sub-visibility", MPV_FORMAT_FLAG);

    // The guard is joined in the destructor, so `this` outlives its thread; a queued call
    // still pending then is dropped with the engine.
    guard_ = std::make_unique<StreamGuard>(h, [this](uint64_t load) {
        QMetaObject::invokeMethod(
            this, [this, load] { guardGaveUp(load); }, Qt::QueuedConnection);
    });
    captionWait_.setSingleShot(true);
    captionWait_.setInterval(1500); // a slow hub: the picture goes first, the file follows
    connect(&captionWait_, &QTimer::timeout, this, [this] {
        if (awaitingCaptions_)
            startFile();
    });

    drawer_ = std::make_shared<MpvDrawer>(core_);
    drawer_->setReadyTarget(this);
    waitForDrawer_.setSingleShot(true);
    waitForDrawer_.setInterval(3000); // never shown: play anyway, the sound at least
    connect(&waitForDrawer_, &QTimer::timeout, this, &MpvEngine::drawerReady);
    if (lcPlayer().isDebugEnabled()) {
        frameLog_.setInterval(1000);
        connect(&frameLog_, &QTimer::timeout, this, &MpvEngine::logFrames);
        frameLog_.start();
    }
    // mpv may wake us on any thread; the queued call runs on ours, and never after the
    // callback is cleared in the destructor.
    mpv_set_wakeup_callback(
        h,
        [](void *self) {
            QMetaObject::invokeMethod(
                static_cast<MpvEngine *>(self), &MpvEngine::drainEvents, Qt::QueuedConnection);
        },
        this);
}

MpvEngine::~MpvEngine()
{
    if (!core_)
        return;
    mpv_set_wakeup_callback(core_->handle(), nullptr, nullptr);
    const char *stopCmd[] = {"stop", nullptr};
    mpv_command(core_->handle(), stopCmd);
    guard_.reset();
    drawer_->setRepaintTarget(nullptr);
    drawer_->setReadyTarget(nullptr);
    drawer_.reset();
    core_.reset(); // the drawer may hold the core until the render thread lets it go
}

bool MpvEngine::isValid() const
{
    return core_ != nullptr;
}
std::shared_ptr<FrameDrawer> MpvEngine::drawer() const
{
    return drawer_;
}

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
    decoderLogged_ = false;
    ++loadNumber_;
    captionsLooked_ = false;
    fileLoaded_ = false;
    captionsFile_.clear();
    streamSubtitle_ = -1;
    fileSubtitle_ = -1;
    awaitingCaptions_ = Pending{url, startSeconds, paused};
    captionSource_.find(url);
    captionWait_.start();
}

// The load itself, with the captions file when it has been found by now.
void MpvEngine::startFile()
{
    const Pending p = *awaitingCaptions_;
    awaitingCaptions_.reset();
    captionWait_.stop();
    givenUp_ = false;
    load_ = guard_ ? guard_->arm() : 0;
    mpv_handle *h = core_->handle();
    // A stream that came over TLS never continues in the clear: none of its playlists or
    // segments may name a plain http address.
    setDemuxerOption(h, "protocol_whitelist",
        p.url.scheme() == QLatin1String("https") ? "https,tls,tcp,crypto" : "http,https,tls,tcp,crypto");
    MpvCore::setOption(h, "start", p.start > 0 ? QByteArray::number(p.start, 'f', 3) : "none");
    // No subtitle track until chooseCaptions picks one; none of the stream's is read meanwhile.
    MpvCore::setOption(h, "sid", "no");
    MpvCore::setOption(h, "sub-clear-on-seek", "no");
    double noDelay = 0;
    mpv_set_property(h, "sub-delay", MPV_FORMAT_DOUBLE, &noDelay);
    // A list of one address (a path list given as text would split it at its colons).
    const QByteArray file = captionsFile_.toString(QUrl::FullyEncoded).toUtf8();
    mpv_node item{};
    item.format = MPV_FORMAT_STRING;
    item.u.string = const_cast<char *>(file.constData());
    mpv_node_list files{};
    files.num = captionsFile_.isEmpty() ? 0 : 1;
    files.values = files.num ? &item : nullptr;
    mpv_node list{};
    list.format = MPV_FORMAT_NODE_ARRAY;
    list.u.list = &files;
    mpv_set_property(h, "sub-files", MPV_FORMAT_NODE, &list);
    int flag = p.paused ? 1 : 0;
    mpv_set_property(h, "pause", MPV_FORMAT_FLAG, &flag);
    const QByteArray u = p.url.toString(QUrl::FullyEncoded).toUtf8();
    const char *cmd[] = {"loadfile", u.constData(), "replace", nullptr};
    core_->loadStarted();
    mpv_command(h, cmd);
}

void MpvEngine::stop()
{
    pending_.reset();
    awaitingCaptions_.reset();
    captionWait_.stop();
    captionSource_.cancel();
    if (!core_)
        return;
    const char *cmd[] = {"stop", nullptr};
    mpv_command(core_->handle(), cmd);
}

void MpvEngine::setPaused(bool paused)
{
    if (pending_)
        pending_->paused = paused;
    if (awaitingCaptions_)
        awaitingCaptions_->paused = paused;
    if (!core_)
        return;
    int flag = paused ? 1 : 0;
    mpv_set_property_async(core_->handle(), 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvEngine::seek(double seconds)
{
    if (!core_)
        return;
    const QByteArray to = QByteArray::number(std::max(0.0, seconds), 'f', 3);
    const char *cmd[] = {"seek", to.constData(), "absolute+exact", nullptr};
    drawer_->seekSent();
    mpv_command_async(core_->handle(), 0, cmd);
}

void MpvEngine::setSpeed(double rate)
{
    if (!core_ || !(rate > 0))
        return;
    mpv_set_property_async(core_->handle(), 0, "speed", MPV_FORMAT_DOUBLE, &rate);
}

void MpvEngine::setCaptions(bool shown)
{
    if (!core_)
        return;
    int flag = shown ? 1 : 0;
    mpv_set_property_async(core_->handle(), 0, "sub-visibility", MPV_FORMAT_FLAG, &flag);
}

void MpvEngine::setCaptionsPosition(int percent)
{
    if (!core_)
        return;
    int64_t pos = std::clamp(percent, 0, 100);
    mpv_set_property_async(core_->handle(), 0, "sub-pos", MPV_FORMAT_INT64, &pos);
}

// The load's tracks: the captions file's, when it came with the load, and the stream's first
// subtitle track, for when no file was found.
void MpvEngine::tracksLoaded()
{
    mpv_node list;
    if (mpv_get_property(core_->handle(), "track-list", MPV_FORMAT_NODE, &list) < 0)
        return;
    int64_t subtitle = -1;
    if (list.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < list.u.list->num; ++i) {
            const mpv_node &track = list.u.list->values[i];
            if (track.format != MPV_FORMAT_NODE_MAP)
                continue;
            QByteArray type;
            int64_t id = -1;
            bool external = false;
            for (int k = 0; k < track.u.list->num; ++k) {
                const char *key = track.u.list->keys[k];
                const mpv_node &v = track.u.list->values[k];
                if (!strcmp(key, "type") && v.format == MPV_FORMAT_STRING)
                    type = v.u.string;
                else if (!strcmp(key, "id") && v.format == MPV_FORMAT_INT64)
                    id = v.u.int64;
                else if (!strcmp(key, "external") && v.format == MPV_FORMAT_FLAG)
                    external = v.u.flag;
            }
            if (type == "sub" && id >= 0 && external && fileSubtitle_ < 0)
                fileSubtitle_ = id;
            else if (type == "sub" && id >= 0 && !external && subtitle < 0)
                subtitle = id;
        }
    }
    mpv_free_node_contents(&list);
    streamSubtitle_ = subtitle;
    fileLoaded_ = true;
    chooseCaptions();
}

void MpvEngine::captionsFound(const QUrl &file)
{
    captionsFile_ = file;
    captionsLooked_ = true;
    if (awaitingCaptions_)
        startFile();
    else
        chooseCaptions();
}

// Once the file is loaded and the captions file looked for: that file as a track of its own,
// or else the stream's subtitle track, cleared at every seek so its repeated cues never stack.
void MpvEngine::chooseCaptions()
{
    if (!core_ || !fileLoaded_ || !captionsLooked_)
        return;
    mpv_handle *h = core_->handle();
    if (fileSubtitle_ >= 0) {
        mpv_set_property_async(h, 0, "sid", MPV_FORMAT_INT64, &fileSubtitle_);
        moveCaptions();
        qCDebug(lcPlayer, "captions file %s",
            qPrintable(captionsFile_.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        emit tracksFound(true);
        return;
    }
    // Found after the picture had started: added now.
    if (!captionsFile_.isEmpty()) {
        const QByteArray u = captionsFile_.toString(QUrl::FullyEncoded).toUtf8();
        const char *cmd[] = {"sub-add", u.constData(), "select", "Captions", nullptr};
        mpv_command_async(h, kCaptionsAdded | loadNumber_, cmd);
        qCDebug(lcPlayer, "captions file %s",
            qPrintable(captionsFile_.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        emit tracksFound(true);
        return;
    }
    if (streamSubtitle_ >= 0) {
        int yes = 1;
        mpv_set_property(h, "sub-clear-on-seek", MPV_FORMAT_FLAG, &yes);
        mpv_set_property_async(h, 0, "sid", MPV_FORMAT_INT64, &streamSubtitle_);
    }
    qCDebug(lcPlayer, "subtitle track %lld", static_cast<long long>(streamSubtitle_));
    emit tracksFound(streamSubtitle_ >= 0);
}

// The late file's reply: moved onto the picture's clock, or else the stream's own track.
void MpvEngine::captionsAdded(uint64_t userdata, int error)
{
    if ((userdata & ~kCaptionsAdded) != loadNumber_)
        return;
    mpv_handle *h = core_->handle();
    if (error < 0) {
        qCWarning(lcPlayer, "captions file could not be added: %s", mpv_error_string(error));
        captionsFile_.clear();
        chooseCaptions();
        return;
    }
    moveCaptions();
    // A file added while a seek was under way shows nothing until the next one: one to here.
    if (pictureShown_) {
        const char *resync[] = {"seek", "0", "relative+exact", nullptr};
        mpv_command_async(h, 0, resync);
    }
}

// The captions file is on the stream's own clock; mpv counts the picture's from its first
// timestamp and leaves a file's alone, so the file is moved by that start.
void MpvEngine::moveCaptions()
{
    mpv_handle *h = core_->handle();
    int rebase = 1;
    double start = 0;
    mpv_get_property(h, "rebase-start-time", MPV_FORMAT_FLAG, &rebase);
    if (rebase && mpv_get_property(h, "demuxer-start-time", MPV_FORMAT_DOUBLE, &start) >= 0 && start != 0) {
        double delay = -start;
        mpv_set_property(h, "sub-delay", MPV_FORMAT_DOUBLE, &delay);
    }
    qCDebug(lcPlayer, "captions file moved by %.3f", -start);
}

// Once per stream, when it plays: which decoder draws the picture.
void MpvEngine::logDecoder()
{
    if (decoderLogged_)
        return;
    decoderLogged_ = true;
    char *hw = mpv_get_property_string(core_->handle(), "hwdec-current");
    char *codec = mpv_get_property_string(core_->handle(), "video-codec");
    const QByteArray hwdec = hw ? QByteArray(hw) : QByteArray("no");
    if (hwdec.isEmpty() || hwdec == "no")
        qCInfo(lcPlayer, "decoder software (%s)", codec ? codec : "no video");
    else
        qCInfo(lcPlayer, "decoder %s (%s)", hwdec.constData(), codec ? codec : "");
    mpv_free(hw);
    mpv_free(codec);
}

QString MpvEngine::describeLogLine(const QString &text)
{
    static const QRegularExpression http(QStringLiteral("HTTP error (\\d{3})([^\\r\\n]*)"));
    if (text.contains(QLatin1String("AVOption")))
        return {}; // option chatter, said on every load
    static const QRegularExpression trust(
        QStringLiteral("certificate|handshake|TLS|SSL"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression network(
        QStringLiteral(
            "Connection refused|timed out|Failed to resolve|Network is unreachable|No route to host"),
        QRegularExpression::CaseInsensitiveOption);
    const auto say = [](const char *words, const QString &detail) {
        return QCoreApplication::translate("MpvEngine", words) + QLatin1Char('\n') + detail;
    };
    if (auto m = http.match(text); m.hasMatch()) {
        const int code = m.captured(1).toInt();
        const QString detail
            = (QStringLiteral("HTTP error ") + m.captured(1) + QLatin1Char(' ') + m.captured(2).trimmed())
                  .trimmed();
        if (code == 404 || code == 410)
            return say(QT_TRANSLATE_NOOP("MpvEngine", "The hub doesn't have this tape's stream."), detail);
        if (code >= 500)
            return say(
                QT_TRANSLATE_NOOP("MpvEngine", "The hub couldn't send this tape's stream just now."), detail);
        return say(QT_TRANSLATE_NOOP("MpvEngine", "The hub wouldn't send this tape's stream."), detail);
    }
    const bool untrusted = trust.match(text).hasMatch();
    if (untrusted || network.match(text).hasMatch()) {
        QString line = text.trimmed();
        if (int colon = line.indexOf(QLatin1String(": ")); colon > 0 && colon < 24)
            line = line.mid(colon + 2); // drop ffmpeg's "tls: " and the like
        if (untrusted)
            return say(QT_TRANSLATE_NOOP("MpvEngine",
                           "The hub's certificate couldn't be trusted, so the tape wasn't played."),
                line);
        return say(QT_TRANSLATE_NOOP("MpvEngine", "The tape couldn't be reached."), line);
    }
    return {};
}

void MpvEngine::logFrames()
{
    if (!pictureShown_)
        return;
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    int64_t dropped = 0;
    int64_t number = 0;
    mpv_get_property(core_->handle(), "frame-drop-count", MPV_FORMAT_INT64, &dropped);
    mpv_get_property(core_->handle(), "estimated-frame-number", MPV_FORMAT_INT64, &number);
    qCDebug(lcPlayer, "frames drawn %lld dropped %lld number %lld at %lld",
        static_cast<long long>(drawer_->framesDrawn()), static_cast<long long>(dropped),
        static_cast<long long>(number), static_cast<long long>(clock.elapsed()));
}

void MpvEngine::guardGaveUp(uint64_t load)
{
    if (load != load_ || givenUp_)
        return; // a load since replaced, or one already reported
    givenUp_ = true;
    emit failed(description_.isEmpty() ? QStringLiteral("The stream stopped answering.") : description_);
}

void MpvEngine::drainEvents()
{
    QPointer<MpvEngine> self(this);
    // mpv hands out queued events before pending log lines, so a failure is reported only
    // once the queue is empty and the log lines that explain it have been read.
    bool failedLoad = false;
    while (self && core_) {
        mpv_event *ev = mpv_wait_event(core_->handle(), 0);
        if (ev->event_id == MPV_EVENT_NONE) {
            if (failedLoad)
                emit failed(description_);
            break;
        }
        switch (ev->event_id) {
        case MPV_EVENT_LOG_MESSAGE: {
            if (givenUp_)
                break; // the failures' tail, still queued
            const auto *msg = static_cast<mpv_event_log_message *>(ev->data);
            logMpvMessage(*msg);
            const QString d = describeLogLine(QString::fromUtf8(msg->text));
            // The HTTP status is the most telling; keep it over anything said later.
            if (!d.isEmpty()
                && (description_.isEmpty() || !description_.contains(QLatin1String("\nHTTP error"))))
                description_ = d;
            break;
        }
        case MPV_EVENT_PLAYBACK_RESTART:
            // Where the picture really is, before anyone hears that playback started.
            if (double t = 0; mpv_get_property(core_->handle(), "time-pos", MPV_FORMAT_DOUBLE, &t) >= 0) {
                lastPosition_ = t;
                emit positionChanged(t);
            }
            if (!pictureShown_) {
                pictureShown_ = true;
                core_->awaitPicture();
                logDecoder();
            }
            emit playbackStarted();
            break;
        case MPV_EVENT_FILE_LOADED:
            tracksLoaded();
            break;
        case MPV_EVENT_COMMAND_REPLY:
            if (ev->reply_userdata & kCaptionsAdded)
                captionsAdded(ev->reply_userdata, ev->error);
            break;
        case MPV_EVENT_END_FILE: {
            const auto *end = static_cast<mpv_event_end_file *>(ev->data);
            if (givenUp_)
                break; // said already
            if (end->reason == MPV_END_FILE_REASON_ERROR)
                failedLoad = true;
            else if (end->reason == MPV_END_FILE_REASON_EOF)
                emit endReached();
            break;
        }
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto *p = static_cast<mpv_event_property *>(ev->data);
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
            case Speed:
                if (has)
                    qCDebug(lcPlayer, "mpv speed %.2f", *static_cast<double *>(p->data));
                break;
            case SubVisibility:
                if (has)
                    qCDebug(lcPlayer, "mpv captions %d", *static_cast<int *>(p->data));
                break;
            }
            break;
        }
        default:
            break;
        }
    }
}
