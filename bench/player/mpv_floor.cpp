// The least an embedding of libmpv does: one OpenGL window (Qt GUI on the same GL as the app,
// no scene graph) that mpv draws every picture straight into, on the same render API. Floor of
// bench_player beside the mpv program. Prints the same frame lines as the player's debug log:
//   bench_player_floor --size 1920x1080 URL
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWindow>
#include <QTimer>

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <clocale>
#include <cstdio>

namespace {
// Plays one URL by letting mpv draw straight into the window's own framebuffer, and prints frame
// counts every second. When mpv has something new it calls back, the callback queues a repaint on
// the GUI thread, and the paint has mpv render. The window borrows the mpv handle but owns the
// render context, so main creates the handle first and destroys it last.
class FloorWindow : public QOpenGLWindow {
public:
    explicit FloorWindow(mpv_handle *mpv) : mpv_(mpv) { }
    ~FloorWindow() override
    {
        // Freeing the render context releases GL objects, which needs this window's context
        // current.
        makeCurrent();
        mpv_render_context_free(render_);
        doneCurrent();
    }
    qint64 drawn = 0;

protected:
    void initializeGL() override
    {
        // mpv looks up its GL functions through this, in whichever context is current at the time
        // of the call.
        mpv_opengl_init_params gl{[](void *, const char *name) -> void * {
                                      QOpenGLContext *c = QOpenGLContext::currentContext();
                                      return c ? reinterpret_cast<void *>(c->getProcAddress(name)) : nullptr;
                                  },
            nullptr};
        const char *api = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl}, {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpv_render_context_create(&render_, mpv_, params) < 0)
            qFatal("no render context");
        mpv_render_context_set_update_callback(
            render_,
            [](void *self) {
                // mpv may call from a thread of its own and forbids calls into its API from here,
                // so the repaint is only queued for the GUI thread.
                QMetaObject::invokeMethod(
                    static_cast<FloorWindow *>(self), [w = static_cast<FloorWindow *>(self)] { w->update(); },
                    Qt::QueuedConnection);
            },
            this);
    }
    void paintGL() override
    {
        // Repaints that bring no new picture, such as after an expose, are drawn but not counted.
        if (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)
            ++drawn;
        // Qt gives the size in logical pixels and mpv needs real ones: 1920 wide at a ratio of 1.5
        // makes 2880.
        const qreal dpr = devicePixelRatio();
        mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * dpr), int(height() * dpr), 0};
        // The default framebuffer has its origin at the bottom left, so the picture is flipped to
        // stand upright.
        int flip = 1;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo}, {MPV_RENDER_PARAM_FLIP_Y, &flip},
            {MPV_RENDER_PARAM_INVALID, nullptr}};
        mpv_render_context_render(render_, params);
    }

private:
    mpv_handle *mpv_;
    mpv_render_context *render_ = nullptr;
};
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    QSize size(1920, 1080);
    if (const qsizetype i = args.indexOf(QStringLiteral("--size")); i >= 0 && i + 1 < args.size()) {
        const QStringList wh = args[i + 1].split(QLatin1Char('x'));
        size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        // Taking out both the option and its value leaves the URL at index 1, wherever the option
        // stood.
        args.remove(i, 2);
    }
    if (args.size() < 2)
        qFatal("usage: bench_player_floor [--size WxH] URL");
    // libmpv needs the C numeric locale, and QGuiApplication may have set the user's, so this
    // comes after the application and before mpv_create.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *mpv = mpv_create();
    for (auto [k, v] :
        {std::pair{"vo", "libmpv"}, {"terminal", "no"}, {"config", "no"}, {"ytdl", "no"}, {"idle", "yes"},
            {"demuxer", "lavf"}, {"keep-open", "yes"}, {"hwdec", "auto-safe"}, {"sub-visibility", "no"}})
        mpv_set_option_string(mpv, k, v);
    if (mpv_initialize(mpv) < 0)
        qFatal("mpv did not start");
    auto *window = new FloorWindow(mpv);
    window->setFlags(Qt::FramelessWindowHint);
    window->setGeometry(QRect(QPoint(0, 0), size));
    window->show();
    const QByteArray url = args[1].toUtf8();
    // Runs once app.exec() is turning; url is captured by reference and outlives the loop.
    QTimer::singleShot(0, [&] {
        const char *cmd[] = {"loadfile", url.constData(), nullptr};
        mpv_command(mpv, cmd);
    });
    QElapsedTimer clock;
    clock.start();
    QTimer stats;
    QObject::connect(&stats, &QTimer::timeout, [&] {
        int64_t dropped = 0, number = 0;
        mpv_get_property(mpv, "frame-drop-count", MPV_FORMAT_INT64, &dropped);
        mpv_get_property(mpv, "estimated-frame-number", MPV_FORMAT_INT64, &number);
        std::printf("frames drawn %lld dropped %lld number %lld at %lld\n",
            static_cast<long long>(window->drawn), static_cast<long long>(dropped),
            static_cast<long long>(number), static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
    });
    stats.start(1000);
    const int code = app.exec();
    // The render context must be freed before its mpv core is destroyed, so the window goes first.
    delete window;
    mpv_terminate_destroy(mpv);
    return code;
}
