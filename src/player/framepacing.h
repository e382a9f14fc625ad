#pragma once
// FramePacing: who asks for the frame that shows a new picture from mpv. Asked of the item (the
// GUI thread) while the render thread is still drawing a frame, the GUI thread's sync would wait
// for that frame to finish, and the GUI thread with it: a key pressed meanwhile would wait as
// long. So a picture that comes while a frame is being drawn waits for that frame's swap, and
// the render thread then draws it in a frame of its own. No picture is left undrawn: a frame
// that never reaches the screen (drawn for a grab, say) counts as gone after kLongestFrame, and
// a renderer that never says a frame was shown has every picture go to the item.
//
// A picture that was waiting when a seek was sent is of the place being left: it is let go
// (Drop) rather than drawn, so the seek's own picture need not wait behind a whole frame of it.
// Thread-safe: mpv's threads call picture(), the GUI thread seeking(), the render thread
// frameStarted(), drawing() and shown().
#include <chrono>
#include <mutex>

class FramePacing {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kLongestFrame = std::chrono::milliseconds(250);

    // A new picture is ready: true when the item must be asked for a frame, false when the
    // frame being drawn will be followed by the render thread's word on it (shown()).
    bool picture(Clock::time_point now = Clock::now())
    {
        std::lock_guard lock(mutex_);
        if (paced_ && drawing_ && now - since_ < kLongestFrame) {
            late_ = true;
            lateAt_ = now;
            return false;
        }
        drawing_ = late_ = false;
        return true;
    }

    // The render thread draws a frame (said at any point of it, before or after drawing()).
    void frameStarted(Clock::time_point now = Clock::now())
    {
        std::lock_guard lock(mutex_);
        if (!drawing_) {
            drawing_ = true;
            since_ = now;
        }
    }

    // The render thread draws the current picture into the frame: what came so far is in it.
    void drawing(Clock::time_point now = Clock::now())
    {
        std::lock_guard lock(mutex_);
        if (!drawing_)
            since_ = now;
        drawing_ = true;
        late_ = false;
    }

    // A seek was sent to mpv.
    void seeking(Clock::time_point now = Clock::now())
    {
        std::lock_guard lock(mutex_);
        seekAt_ = now;
    }

    enum class Next {
        Nothing, // no picture came while the frame was drawn
        Draw, // one did: the render thread draws a frame for it now
        Drop, // one of the place a seek has left: mpv is to be told it was taken, undrawn
    };
    // A frame is on screen.
    Next shown()
    {
        std::lock_guard lock(mutex_);
        paced_ = true;
        const bool late = drawing_ && late_;
        drawing_ = late_ = false;
        if (!late)
            return Next::Nothing;
        return lateAt_ < seekAt_ ? Next::Drop : Next::Draw;
    }

private:
    std::mutex mutex_;
    bool paced_ = false; // the renderer calls shown()
    bool drawing_ = false; // a frame is being drawn: from its start until it is on screen
    bool late_ = false; // a picture came meanwhile
    Clock::time_point since_; // when that frame started
    Clock::time_point lateAt_; // when the waiting picture came
    Clock::time_point seekAt_; // the last seek sent
};
