#pragma once
// GamepadInput: game controllers through SDL2's game-controller API, as remote keys:
// d-pad and left stick -> arrows, A -> select, B -> back, Start -> play/pause, Back (Select,
// View) -> menu, left/right shoulder -> rewind/fast forward. Arrows and shoulders repeat while held, like a
// keyboard (first after kRepeatDelayMs, then every kRepeatMs). Keys are posted to the focused window
// (keypost.h).
//
// start() initialises SDL's game-controller subsystem alone and logs one line. With no
// controller nothing runs: a watch on /dev/input wakes it when a device appears (then it looks
// a few times while the system sets the device up). While a controller is open, SDL is pumped
// every kPollMs. Lives on one thread: make it there and call everything there.
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QTimer>

struct _SDL_GameController;

class GamepadInput : public QObject {
    Q_OBJECT
public:
    explicit GamepadInput(QObject *parent = nullptr);
    ~GamepadInput() override;

    static constexpr int kPollMs = 16;
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatMs = 100;

    bool start();
    // Looks for controllers now (the /dev/input watch calls it; so do tests after attaching a
    // virtual controller).
    void rescan();
    int controllers() const { return int(open_.size()); }
    // Whether SDL is being pumped on a timer: only while a controller is open.
    bool polling() const { return poll_.isActive(); }

private:
    enum Button {
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
        StickUp,
        StickDown,
        StickLeft,
        StickRight,
        A,
        B,
        Start,
        LeftShoulder,
        RightShoulder,
        Menu,
        ButtonCount
    };
    void pump();
    void opened(int deviceIndex);
    void closed(int instance);
    void set(Button button, bool down);
    void axis(int axis, int value);
    void repeat();

    bool started_ = false;
    QHash<int, _SDL_GameController *> open_; // by joystick instance id
    bool down_[ButtonCount] = {};
    int stickX_ = 0, stickY_ = 0; // -1, 0, 1
    Qt::Key repeating_ = Qt::Key(0);
    QTimer poll_, repeat_, settle_;
    int settleLeft_ = 0;
    QFileSystemWatcher devices_;
};
