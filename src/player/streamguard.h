#pragma once
// StreamGuard: watches one mpv core's log on a thread of its own and stops the load as soon as
// a playing stream's requests fail in a burst. FFmpeg asks again for a live playlist that
// stopped answering at once and without pause (well over a thousand times a second); waiting
// for the GUI thread to read the log would let hundreds more through.
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

struct mpv_handle;

class StreamGuard {
public:
    // gaveUp(load) runs on the guard's thread, after the stop was sent, with the number of the
    // load (see arm) that was stopped.
    StreamGuard(mpv_handle *core, std::function<void(uint64_t load)> gaveUp);
    ~StreamGuard();
    StreamGuard(const StreamGuard &) = delete;
    StreamGuard &operator=(const StreamGuard &) = delete;

    // A new load starts: the count starts over. Returns its number.
    uint64_t arm();

    // Whether a log line reports a failed request of a playing stream (a playlist reload, a
    // segment).
    static bool isStreamFailure(const QString &text);
    // Failures of that kind within one second that stop the load.
    static constexpr int kFailuresToGiveUp = 3;

private:
    void run();

    mpv_handle *handle_;
    std::function<void(uint64_t)> gaveUp_;
    std::atomic<uint64_t> load_{0};
    std::atomic<bool> quit_{false};
    std::thread thread_;
};
