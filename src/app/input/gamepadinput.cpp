/*
 * Turns SDL controller events into posted Qt keys. pump() drains SDL's queue and hands device
 * events to opened() and closed(), and buttons and stick moves to set(), which posts a key only
 * when a state changes. Three timers drive this: one pumps while a controller is open, one repeats
 * a held key, and one looks for a new device for a while after /dev/input changes. Button states
 * are shared by all controllers, so two pads act as one remote.
 */
#include "app/input/gamepadinput.h"
#include "app/input/inputlog.h"
#include "app/input/keypost.h"

#include <QDir>
#include <QFile>
#include <SDL.h>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Stick positions (of +-32767): past kOn the direction is held, back under kOff released.
constexpr int kOn = 16000, kOff = 8000;
// After /dev/input changes: look every kSettleMs, kSettleTries times (udev sets a device up
// after its node appears).
constexpr int kSettleMs = 100, kSettleTries = 30;

// SDL passes over a controller it can't open without a word. udev's database tells which
// event nodes are game controllers; the system says why one can't be read.
void logUnreadableControllers()
{
    const QDir input(QStringLiteral("/dev/input"));
    for (const QString &name : input.entryList({QStringLiteral("event*")}, QDir::System)) {
        const QString node = input.filePath(name);
        struct stat st { };
        // The device number of the node names its udev record below, so anything but a character
        // device is passed over. A node numbered 13:64 has its record in /run/udev/data/c13:64.
        if (::stat(QFile::encodeName(node).constData(), &st) != 0 || !S_ISCHR(st.st_mode))
            continue;
        QFile db(QStringLiteral("/run/udev/data/c%1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev)));
        if (!db.open(QIODevice::ReadOnly) || !db.readAll().contains("E:ID_INPUT_JOYSTICK=1"))
            continue;
        const QString why = inputlog::openError(node, false);
        if (!why.isEmpty())
            qCWarning(lcInput, "gamepads: the game controller %s can't be opened: %s", qPrintable(node),
                qPrintable(why));
    }
}

} // namespace

GamepadInput::GamepadInput(QObject *parent)
    : QObject(parent), poll_(this), repeat_(this), settle_(this), devices_(this)
{
    poll_.setInterval(kPollMs);
    poll_.setTimerType(Qt::CoarseTimer);
    connect(&poll_, &QTimer::timeout, this, &GamepadInput::pump);
    connect(&repeat_, &QTimer::timeout, this, &GamepadInput::repeat);
    settle_.setInterval(kSettleMs);
    // Looks again on each tick, 30 times at 100 ms, or about three seconds. Only then are
    // unreadable controllers logged, since udev may still be setting permissions before that.
    connect(&settle_, &QTimer::timeout, this, [this] {
        pump();
        if (--settleLeft_ <= 0) {
            settle_.stop();
            logUnreadableControllers();
        }
    });
    connect(&devices_, &QFileSystemWatcher::directoryChanged, this, [this] {
        // A further change in the directory starts the full count again, so a device appearing
        // late in one round still gets all its looks.
        settleLeft_ = kSettleTries;
        settle_.start();
        pump();
    });
}

GamepadInput::~GamepadInput()
{
    // Without a successful start() there is no SDL subsystem to shut down.
    if (!started_)
        return;
    // Controllers have to be closed while the subsystem that owns them is still running.
    for (_SDL_GameController *c : std::as_const(open_))
        SDL_GameControllerClose(c);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamepadInput::start()
{
    if (started_)
        return true;
    // SDL would otherwise take SIGINT and SIGTERM for itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The focused window belongs to Qt, not SDL, so controller input must not depend on SDL having
    // focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        qCInfo(lcInput, "gamepads: SDL could not start: %s", SDL_GetError());
        return false;
    }
    started_ = true;
    // A failed watch isn't fatal: controllers found by the pump below still work.
    if (!devices_.addPath(QStringLiteral("/dev/input")))
        qCDebug(lcInput, "gamepads: /dev/input can't be watched; controllers plugged in later go unseen");
    // SDL queues an added event for each device present at initialisation, so this opens those
    // already attached, before they are counted in the log line.
    pump();
    logUnreadableControllers();
    SDL_version v;
    SDL_GetVersion(&v);
    qCInfo(lcInput, "gamepads: SDL %d.%d.%d game controllers, %d attached", v.major, v.minor, v.patch,
        controllers());
    return true;
}

void GamepadInput::rescan()
{
    if (started_)
        pump();
}

void GamepadInput::pump()
{
    SDL_PumpEvents();
    SDL_Event e;
    // Takes events off the queue one by one until it is empty. Types not handled here are removed
    // as well, so they can't pile up.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (e.type) {
        case SDL_JOYDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is the instance
            // id. That is why opened() converts it and closed() uses it as it is.
            opened(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            closed(e.jdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                set(DpadUp, down);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                set(DpadDown, down);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                set(DpadLeft, down);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                set(DpadRight, down);
                break;
            case SDL_CONTROLLER_BUTTON_A:
                set(A, down);
                break;
            case SDL_CONTROLLER_BUTTON_B:
                set(B, down);
                break;
            case SDL_CONTROLLER_BUTTON_START:
                set(Start, down);
                break;
            case SDL_CONTROLLER_BUTTON_BACK:
                set(Menu, down);
                break;
            case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                set(LeftShoulder, down);
                break;
            case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                set(RightShoulder, down);
                break;
            default:
                break;
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            axis(e.caxis.axis, e.caxis.value);
            break;
        default:
            break;
        }
    }
}

void GamepadInput::opened(int deviceIndex)
{
    // Skips joysticks without a controller mapping, and devices already open, which would
    // otherwise be opened a second time.
    if (!SDL_IsGameController(deviceIndex) || open_.contains(SDL_JoystickGetDeviceInstanceID(deviceIndex)))
        return;
    SDL_GameController *c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        qCInfo(lcInput, "gamepads: %s can't be opened: %s", SDL_GameControllerNameForIndex(deviceIndex),
            SDL_GetError());
        return;
    }
    // Keyed by instance id because device indexes shift as devices come and go, while the id stays
    // the same until the device is detached.
    open_.insert(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), c);
    qCInfo(lcInput, "gamepads: %s attached", SDL_GameControllerName(c));
    poll_.start();
}

void GamepadInput::closed(int instance)
{
    // take() gives null for an id that was never opened, such as a plain joystick's.
    SDL_GameController *c = open_.take(instance);
    if (!c)
        return;
    qCInfo(lcInput, "gamepads: %s detached", SDL_GameControllerName(c));
    SDL_GameControllerClose(c);
    if (open_.isEmpty()) {
        // Nothing can release what is held now.
        for (int b = 0; b < ButtonCount; ++b)
            set(Button(b), false);
        // The stick has to count as centred too, or the next controller's first push the same way
        // would look like no change in axis().
        stickX_ = stickY_ = 0;
        poll_.stop();
    }
}

void GamepadInput::set(Button button, bool down)
{
    // Lets callers pass the current state freely: axis() and closed() release buttons that may not
    // be down, and no stray key release is posted.
    if (down_[button] == down)
        return;
    down_[button] = down;
    // Indexed by Button, so the order must match the enum.
    static const Qt::Key keys[ButtonCount] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
        Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Select, Qt::Key_Back,
        Qt::Key_MediaTogglePlayPause, Qt::Key_AudioRewind, Qt::Key_AudioForward, Qt::Key_Menu};
    const Qt::Key key = keys[button];
    keypost::post(key, down);
    // The comparison relies on the d-pad and stick directions coming first in the enum, ending
    // with StickRight.
    const bool repeats = button <= StickRight || button == LeftShoulder || button == RightShoulder;
    if (down && repeats) {
        // The latest repeating key takes over: with Up held, pressing Right repeats Right alone.
        // Releasing Up then leaves the timer running, as it is no longer the repeating key.
        repeating_ = key;
        repeat_.start(kRepeatDelayMs);
    } else if (!down && key == repeating_) {
        repeating_ = Qt::Key(0);
        repeat_.stop();
    }
}

void GamepadInput::axis(int axis, int value)
{
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)
        return;
    int &state = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
    // Between the two thresholds the old state stands, so a stick trembling near one of them
    // doesn't chatter. Going 17000, 12000, 7000 gives held, still held, released.
    int next = state;
    if (value > kOn)
        next = 1;
    else if (value < -kOn)
        next = -1;
    else if (std::abs(value) < kOff)
        next = 0;
    if (next == state)
        return;
    state = next;
    // At most one of the two is down after both calls to set(). A flick straight from right to
    // left presses Left first, and releasing Right then leaves Left's repeat alone.
    const Button less = axis == SDL_CONTROLLER_AXIS_LEFTX ? StickLeft : StickUp;
    const Button more = axis == SDL_CONTROLLER_AXIS_LEFTX ? StickRight : StickDown;
    set(less, next < 0);
    set(more, next > 0);
}

void GamepadInput::repeat()
{
    if (repeating_ == Qt::Key(0))
        return;
    keypost::post(repeating_, true, true);
    // The first tick comes after the longer delay, then the interval is shortened: a key pressed
    // at 0 ms repeats at 400, 500, 600 and so on.
    if (repeat_.interval() != kRepeatMs)
        repeat_.start(kRepeatMs);
}
