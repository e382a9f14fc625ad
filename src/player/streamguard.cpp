/*
 * Listens to the core through a client handle of its own, whose log messages a thread reads in a
 * blocking loop. Arming only raises an atomic number, which the loop compares with the load it was
 * counting, so no lock is needed.
 */
#include "player/streamguard.h"

#include <mpv/client.h>

#include <chrono>

StreamGuard::StreamGuard(mpv_handle *core, std::function<void(uint64_t)> gaveUp)
    : handle_(mpv_create_client(core, "guard")), gaveUp_(std::move(gaveUp))
{
    if (!handle_)
        return;
    mpv_request_log_messages(handle_, "warn");
    thread_ = std::thread([this] { run(); });
}

StreamGuard::~StreamGuard()
{
    if (!handle_)
        return;
    quit_ = true;
    // The loop waits without a timeout: quit_ is set first, then the wakeup makes it look. The
    // handle goes only after the join.
    mpv_wakeup(handle_);
    thread_.join();
    mpv_destroy(handle_);
}

uint64_t StreamGuard::arm()
{
    return ++load_;
}

bool StreamGuard::isStreamFailure(const QString &text)
{
    return text.contains(QLatin1String("Failed to reload playlist"))
        || text.contains(QLatin1String("Failed to open segment"));
}

void StreamGuard::run()
{
    using Clock = std::chrono::steady_clock;
    uint64_t counted = 0, stopped = 0; // the load being counted, the last one stopped
    int failures = 0;
    Clock::time_point windowStart;
    while (!quit_) {
        mpv_event *ev = mpv_wait_event(handle_, -1);
        if (ev->event_id == MPV_EVENT_SHUTDOWN)
            break;
        if (ev->event_id != MPV_EVENT_LOG_MESSAGE)
            continue;
        const auto *msg = static_cast<mpv_event_log_message *>(ev->data);
        if (!isStreamFailure(QString::fromUtf8(msg->text)))
            continue;
        const uint64_t load = load_;
        const Clock::time_point now = Clock::now();
        // The window does not slide: failures at 0, 0.4 and 0.9 s stop the load, but with 0, 0.6
        // and 1.2 s the third starts a new count at 1.
        if (load != counted || failures == 0 || now - windowStart > std::chrono::seconds(1)) {
            counted = load;
            failures = 0;
            windowStart = now;
        }
        if (++failures < kFailuresToGiveUp || stopped == load)
            continue;
        stopped = load;
        const char *cmd[] = {"stop", nullptr};
        mpv_command_async(handle_, 0, cmd);
        gaveUp_(load);
    }
}
