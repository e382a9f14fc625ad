#pragma once
// FramePacing: who asks for the frame that shows a new picture from mpv. Asked of the item (the
// GUI thread) while the render thread is still drawing a frame, the GUI thread's sync would wait
// for that frame to finish, and the GUI thread with it: a key pressed meanwhile would wait as
// long. So a picture that comes while a frame is being drawn waits for that frame's swap, and
// the render thread then draws it in a frame of its own. No picture is left undrawn: a frame
// that never reaches the screen (drawn for a grab, say) counts as gone after kLongestFrame, and
// a renderer that never says a frame was shown has every picture go to the item.
// Thread-safe: mpv's threads call picture(), the render thread drawing() and shown().
#include <chrono>
#include <mutex>

class FramePacing {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kLongestFrame = std::chrono::milliseconds(250);

    // A new picture is ready: true when the item must be asked for a frame, false when the
    // frame being drawn will be followed by one of the render thread's (shown() says so).
    bool picture(Clock::time_point now = Clock::now())
    {
        std::lock_guard lock(mutex_);
        if (paced_ && drawing_ && now - since_ < kLongestFrame) {
            late_ = true;
            return false;
        }
        drawing_ = false;
        return true;
    }

    // The render thread draws the current picture into a frame.
    void drawing(Clock::time_point now = Clock::now())
    {
        std::lock_guard lock(mutex_);
        drawing_ = true;
        late_ = false;
        since_ = now;
    }

    // A frame is on screen: true when a picture came while it was drawn, which the render
    // thread must now draw.
    bool shown()
    {
        std::lock_guard lock(mutex_);
        paced_ = true;
        const bool late = drawing_ && late_;
        drawing_ = late_ = false;
        return late;
    }

private:
    std::mutex mutex_;
    bool paced_ = false;     // the renderer calls shown()
    bool drawing_ = false;   // from drawing() until that frame is on screen
    bool late_ = false;      // a picture came meanwhile
    Clock::time_point since_;
};
