#include "player/mpvcore.h"

#include "player/playerlog.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>

#include <mpv/client.h>

#include <clocale>
#include <malloc.h>

namespace {
std::atomic<int> g_alive{0};

int64_t monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
} // namespace

void MpvCore::setOption(mpv_handle *h, const char *name, const QByteArray &value)
{
    mpv_set_option_string(h, name, value.constData());
}

std::shared_ptr<MpvCore> MpvCore::create(const Options &options)
{
    // mpv refuses to start unless numbers are formatted the C way; Qt sets the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *h = mpv_create();
    if (!h)
        return nullptr;
    std::shared_ptr<MpvCore> core(new MpvCore(h));

    setOption(h, "vo", "libmpv");
    setOption(h, "terminal", "no");
    setOption(h, "msg-level", "all=no");
    setOption(h, "config", "no");
    setOption(h, "load-scripts", "no");
    setOption(h, "ytdl", "no");
    setOption(h, "osc", "no");
    // mpv's own Lua helpers (statistics, console, conditional profiles) answer keys this
    // player never passes on; each would be a Lua state and a thread of its own per player.
    setOption(h, "load-stats-overlay", "no");
    setOption(h, "load-osd-console", "no");
    setOption(h, "load-auto-profiles", "no");
    setOption(h, "input-default-bindings", "no");
    setOption(h, "input-vo-keyboard", "no");
    setOption(h, "idle", "yes");
    // One stream, read by FFmpeg: a text answer (an error page, say) must not become a playlist
    // whose lines mpv would go on to open one by one.
    setOption(h, "demuxer", "lavf");
    setOption(h, "keep-open", "yes"); // the last picture stays at the end
    setOption(h, "hr-seek", "yes"); // a start or a skip never lands before its point
    // VA-API and the like where the box has them and they are known to work; software otherwise.
    setOption(h, "hwdec", "auto-safe");
    // FFmpeg's options for the stream and for every playlist and segment it names (mpv passes
    // them on to each). It reads an HLS subtitle rendition (WebVTT) only when allowed
    // experimental features. At most 5 redirects (its own limit is 8); what it may open is set
    // per load. A request that fails is asked again after 0, 1 and 3 seconds before FFmpeg gives
    // up on it, where it would otherwise ask again at once: a live playlist gone dark is
    // reloaded about once a second, not over a thousand times.
    setOption(h, "demuxer-lavf-o",
        "strict=experimental,max_redirects=5,reconnect_on_http_error=[4xx,5xx],"
        "reconnect_on_network_error=1,reconnect_delay_max=3");
    setOption(h, "sub-visibility", options.captions ? "yes" : "no");
    // Captions for a television: large at any window size (these sizes are at 720 lines and
    // scale with the picture: 66 px at 1080), on a dark box, inside the title-safe area.
    setOption(h, "sub-font", "Inter");
    setOption(h, "sub-font-size", "44");
    setOption(h, "sub-color", "#FFF5E6");
    // With a back colour mpv 0.35 draws a box behind the text (it has no sub-border-style yet);
    // an outline of the box's colour pads it.
    setOption(h, "sub-back-color", "#C0000000");
    setOption(h, "sub-border-color", "#C0000000");
    setOption(h, "sub-border-size", "6");
    setOption(h, "sub-shadow-offset", "0");
    setOption(h, "sub-margin-y", "48");
    setOption(h, "sub-margin-x", "72");
    setOption(h, "audio-pitch-correction", "yes");
    setOption(h, "tls-verify", "yes");
    if (!options.caFile.isEmpty())
        setOption(h, "tls-ca-file", options.caFile.toUtf8());
    setOption(h, "audio-client-name", "QuillbayTV");
    setOption(h, "user-agent", "QuillbayTV");
    if (options.speed > 0 && options.speed != 1.0)
        setOption(h, "speed", QByteArray::number(options.speed, 'f', 3));

    if (mpv_initialize(h) < 0)
        return nullptr;
    return core;
}

MpvCore::MpvCore(mpv_handle *handle) : handle_(handle)
{
    const int alive = ++g_alive;
    qCDebug(lcPlayer, "mpv handles alive %d", alive);
}

MpvCore::~MpvCore()
{
    mpv_terminate_destroy(handle_);
    // What mpv's threads freed stays in the C heap's holes (over 100 MiB after a few tapes):
    // give it back, or every player closed leaves the process that much bigger.
    malloc_trim(0);
    const int alive = --g_alive;
    qCDebug(lcPlayer, "mpv handles alive %d", alive);
}

void MpvCore::loadStarted()
{
    loadStartedMs_ = monotonicMs();
    awaitingPicture_ = false;
}

void MpvCore::awaitPicture()
{
    awaitingPicture_ = true;
}

void MpvCore::pictureDrawn()
{
    if (awaitingPicture_.exchange(false))
        qCDebug(lcPlayer, "first picture %lld ms after load at %lld",
            static_cast<long long>(monotonicMs() - loadStartedMs_),
            static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
}
