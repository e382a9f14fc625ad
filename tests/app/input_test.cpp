// The remote's sources in a real window: a virtual SDL game controller, libcec's key-press
// callback and key events carrying only a native scan code each reach the focused QML item
// through the application's own code; and home closes every presentation.
#include "app/bootstrap.h"
#include "app/input/cecinput.h"
#include "app/input/gamepadinput.h"
#include "support/deadlines.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <SDL.h>
#include <linux/input-event-codes.h>

namespace {

// Three buttons in a row; `seen` lists every command that reaches their scope unaccepted
// ("+" after a repeat), `presses` counts select on each.
const char *kButtons = R"(
import QtQuick
import Quillbay.Toolkit
RootScene {
    id: scene
    width: 1920; height: 1080
    property string seen: ""
    FocusScope {
        anchors.fill: parent
        focus: true
        Keys.onPressed: (e) => {
            const c = Remote.command(e)
            if (c !== "")
                scene.seen += (c === "digit" ? "digit" + Remote.digit(e) : c) + (e.isAutoRepeat ? "+ " : " ")
        }
        Repeater {
            model: ["a", "b", "c"]
            Focusable {
                required property string modelData
                required property int index
                property int presses: 0
                objectName: modelData
                x: 200 + index * 400; y: 400; width: 300; height: 200
                onActivated: presses++
            }
        }
    }
}
)";

// A presentation with a second one inside it.
const char *kPresentations = R"(
import QtQuick
import Quillbay.Toolkit
RootScene {
    width: 1920; height: 1080
    FocusScope {
        anchors.fill: parent
        focus: true
        CardButton { objectName: "opener"; width: 200; height: 100; accessibleName: "opener"; onClicked: first.presented = true }
        FullScreenPresentation {
            id: first
            objectName: "first"
            FocusScope {
                CardButton { objectName: "inner"; width: 200; height: 100; accessibleName: "inner"; onClicked: second.presented = true }
                FullScreenPresentation {
                    id: second
                    objectName: "second"
                    FocusScope {
                        CardButton { objectName: "deepest"; x: 600; width: 200; height: 100; accessibleName: "deepest" }
                    }
                }
            }
        }
    }
}
)";

// Loads one of the QML strings above into a real, exposed window and gives the tests C++ access to
// its items and properties. Loading failures end the process through qFatal, so a test that has a
// Scene can use `window` without checking it.
struct Scene {
    QQmlEngine engine;
    // Declared after the engine and so destroyed before it: the QML objects in the window still
    // need a live engine while they are torn down.
    std::unique_ptr<QQuickWindow> window;

    explicit Scene(const char *qml)
    {
        // The engine must be prepared before setData, which compiles the source and resolves its
        // imports.
        bootstrap::prepareEngine(engine);
        QQmlComponent c(&engine);
        // The URL is not loaded; it serves as the base for relative paths and as the file name in
        // QML errors.
        c.setData(qml, QUrl(QStringLiteral("qrc:/Quillbay/Test/InputScene.qml")));
        window.reset(qobject_cast<QQuickWindow *>(c.create()));
        if (!window)
            qFatal("scene failed: %s", qPrintable(c.errorString()));
        window->setPosition(0, 0);
        window->show();
        // Activation arrives asynchronously and the wait below covers exposure alone, so tests
        // first wait with QTRY_COMPARE for the expected focus before they send input.
        window->requestActivate();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("window not exposed");
    }

    // Empty while no item has active focus, which lets QTRY_COMPARE keep polling through the
    // moments when focus is moving.
    QString focusName() const
    {
        QQuickItem *f = window->activeFocusItem();
        return f ? f->objectName() : QString();
    }
    // By the item tree: Repeater's items are no QObject children.
    static QQuickItem *find(QQuickItem *in, const QString &name)
    {
        // Depth first, starting with `in` itself; with duplicate names the first one met wins.
        if (in->objectName() == name)
            return in;
        for (QQuickItem *child : in->childItems())
            if (QQuickItem *found = find(child, name))
                return found;
        return nullptr;
    }
    QQuickItem *item(const char *name) const
    {
        QQuickItem *i = find(window->contentItem(), QString::fromLatin1(name));
        if (!i)
            qFatal("no item %s", name);
        return i;
    }
    int presses(const char *name) const { return item(name)->property("presses").toInt(); }
    // The QML ends each entry with a space, so "left left+ " splits into "left", "left+" and an
    // empty tail, which SkipEmptyParts drops.
    QStringList seen() const { return window->property("seen").toString().split(u' ', Qt::SkipEmptyParts); }
    void clearSeen() { window->setProperty("seen", QString()); }
};

// Linux lists each thread of the process as a directory here; "." and ".." would add two to the
// count.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Returns the device index, negative on failure. SDL's joystick subsystem must already be running;
// the test does not start it itself and calls this after pad.start().
int attachPad()
{
    SDL_VirtualJoystickDesc desc;
    // Fields not set below, the optional callbacks among them, must be zero rather than stack
    // garbage.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full set of axes and buttons declared, the SDL_CONTROLLER_* values can be used
    // directly as the raw indices of the virtual device.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Quillbay test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

} // namespace

class Input : public QObject {
    Q_OBJECT
private slots:
    void gamepadDrivesTheFocusedItem();
    void cecKeysReachTheFocusedItem();
    void cecWithoutAnAdapterLeavesNothingRunning();
    void scanCodesWithoutAKeySymbol();
    void homeClosesEveryPresentation();
};

void Input::gamepadDrivesTheFocusedItem()
{
    Scene s(kButtons);
    QTRY_COMPARE(s.focusName(), QStringLiteral("a"));
    GamepadInput pad;
    QVERIFY(pad.start());
    // Needs a machine with no real controller plugged in.
    QCOMPARE(pad.controllers(), 0);
    QVERIFY2(!pad.polling(), "SDL pumped with no controller attached");

    int index = attachPad();
    QVERIFY2(index >= 0, SDL_GetError());
    // SDL's virtual setters take an open joystick, not an index, so the test holds its own handle
    // beside the one used by `pad`.
    SDL_Joystick *joy = SDL_JoystickOpen(index);
    QVERIFY(joy);
    // While nothing is polled, SDL has no chance to announce the new device, so `pad` is told to
    // look.
    pad.rescan();
    QTRY_VERIFY(pad.polling());
    QCOMPARE(pad.controllers(), 1);

    // Long enough that a busy machine's poll still sees each change.
    const auto button = [&](SDL_GameControllerButton b, bool down, int ms = 150) {
        // This merely stores the state; SDL reports it at its next update. A press and release set
        // back to back would cancel out unseen.
        SDL_JoystickSetVirtualButton(joy, b, down);
        QTest::qWait(ms);
    };
    // The 150 ms hold has to stay shorter than kRepeatDelayMs, or a tap on right could start
    // repeating and run past "b".
    const auto tap = [&](SDL_GameControllerButton b) {
        button(b, true);
        button(b, false);
    };

    tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    QTRY_COMPARE(s.focusName(), QStringLiteral("b"));
    // About 92% of the axis range of 32767, a clear push to the right; it moves focus one step,
    // from "b" to "c".
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    QTRY_COMPARE(s.focusName(), QStringLiteral("c"));
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 2000); // near the middle: let go
    QTest::qWait(150);
    tap(SDL_CONTROLLER_BUTTON_A);
    QTRY_COMPARE(s.presses("c"), 1);

    // Held, an arrow repeats like a keyboard's and stops when let go.
    s.clearSeen();
    // Room for six repeats, while the check below asks for two, which leaves slack for a slow
    // machine.
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, GamepadInput::kRepeatDelayMs + 6 * GamepadInput::kRepeatMs);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    const QStringList held = s.seen();
    QVERIFY2(
        !held.isEmpty() && held.first() == QLatin1String("left") && held.count(QStringLiteral("left+")) >= 2,
        qPrintable(held.join(u' ')));
    // Two steps from "c": the first press alone would have stopped at "b", so the repeats move
    // focus as well.
    QCOMPARE(s.focusName(), QStringLiteral("a"));
    // A repeat timer that survived the release would add another "left+" within these three
    // periods.
    QTest::qWait(GamepadInput::kRepeatMs * 3);
    QCOMPARE(s.seen(), held);

    s.clearSeen();
    for (auto b : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
             SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_Y})
        tap(b);
    // Five buttons were tapped but four commands are expected: Y must add no entry.
    QTRY_COMPARE(s.seen(), QStringList({"back", "playPause", "rewind", "fastForward"}));

    // Unplugged, nothing is pumped any more; plugged in again, it works again.
    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    // No rescan is needed for removal, since `pad` is still polling and can learn of it from SDL.
    // After this polling has stopped, so the next attach needs rescan again.
    QTRY_VERIFY(!pad.polling());
    QCOMPARE(pad.controllers(), 0);
    index = attachPad();
    joy = SDL_JoystickOpen(index);
    pad.rescan();
    QTRY_VERIFY(pad.polling());
    s.clearSeen();
    tap(SDL_CONTROLLER_BUTTON_B);
    QTRY_COMPARE(s.seen(), QStringList({"back"}));
    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
}

void Input::cecKeysReachTheFocusedItem()
{
    using namespace CEC;
    Scene s(kButtons);
    QTRY_COMPARE(s.focusName(), QStringLiteral("a"));
    CecInput cec;
    // The test plays libcec's part by calling the registered callback with its own parameter, so
    // no adapter is needed.
    libcec_configuration &config = cec.configuration();
    QVERIFY(config.callbacks && config.callbacks->keyPress);
    // Duration 0 means pressed; anything else is a release, with the time held in milliseconds.
    // `key` lives on this stack frame, so the pointer is good only during the call.
    const auto send = [&](cec_user_control_code code, unsigned duration) {
        const cec_keypress key{code, duration};
        config.callbacks->keyPress(config.callbackParam, &key);
    };
    const auto click = [&](cec_user_control_code code) {
        send(code, 0);
        send(code, 120);
    };

    click(CEC_USER_CONTROL_CODE_RIGHT);
    QTRY_COMPARE(s.focusName(), QStringLiteral("b"));
    click(CEC_USER_CONTROL_CODE_SELECT);
    QTRY_COMPARE(s.presses("b"), 1);

    // A null command marks a key that must produce nothing; the comparison of whole lists would
    // show any extra entry.
    const std::pair<cec_user_control_code, const char *> cases[] = {
        {CEC_USER_CONTROL_CODE_EXIT, "back"},
        {CEC_USER_CONTROL_CODE_AN_RETURN, "back"},
        {CEC_USER_CONTROL_CODE_PLAY, "playPause"},
        {CEC_USER_CONTROL_CODE_PAUSE, "playPause"},
        {CEC_USER_CONTROL_CODE_PAUSE_PLAY_FUNCTION, "playPause"},
        {CEC_USER_CONTROL_CODE_STOP, "stop"},
        {CEC_USER_CONTROL_CODE_FAST_FORWARD, "fastForward"},
        {CEC_USER_CONTROL_CODE_REWIND, "rewind"},
        {CEC_USER_CONTROL_CODE_CHANNEL_UP, "channelUp"},
        {CEC_USER_CONTROL_CODE_CHANNEL_DOWN, "channelDown"},
        {CEC_USER_CONTROL_CODE_DISPLAY_INFORMATION, "info"},
        {CEC_USER_CONTROL_CODE_ROOT_MENU, "home"},
        {CEC_USER_CONTROL_CODE_NUMBER0, "digit0"},
        {CEC_USER_CONTROL_CODE_NUMBER7, "digit7"},
        {CEC_USER_CONTROL_CODE_NUMBER9, "digit9"},
        {CEC_USER_CONTROL_CODE_POWER, nullptr}, // the TV's own business
        {CEC_USER_CONTROL_CODE_VOLUME_UP, nullptr},
    };
    QStringList expected;
    s.clearSeen();
    for (const auto &[code, command] : cases) {
        click(code);
        if (command)
            expected << QString::fromLatin1(command);
    }
    QTRY_COMPARE(s.seen(), expected);

    // The TV repeats a held key as more presses; a release never seen pressed is a click; a new
    // key lets go of the one held.
    s.clearSeen();
    // The three presses give "fastForward" and two "fastForward+", and the release after 450 ms
    // adds nothing. Rewind arrives as a release alone yet still counts once. Channel down comes
    // while channel up is held and must appear as a fresh press, without "+".
    send(CEC_USER_CONTROL_CODE_FAST_FORWARD, 0);
    send(CEC_USER_CONTROL_CODE_FAST_FORWARD, 0);
    send(CEC_USER_CONTROL_CODE_FAST_FORWARD, 0);
    send(CEC_USER_CONTROL_CODE_FAST_FORWARD, 450);
    send(CEC_USER_CONTROL_CODE_REWIND, 200);
    send(CEC_USER_CONTROL_CODE_CHANNEL_UP, 0);
    send(CEC_USER_CONTROL_CODE_CHANNEL_DOWN, 0);
    QTRY_COMPARE(s.seen(),
        QStringList({"fastForward", "fastForward+", "fastForward+", "rewind", "channelUp", "channelDown"}));
}

void Input::cecWithoutAnAdapterLeavesNothingRunning()
{
    // Counted before CecInput exists, so threads started by its constructor are caught too.
    const int threads = threadCount();
    CecInput cec;
    // Must precede open(). It also acts as a check: the test fails if the message never comes. The
    // machine must have no CEC adapter.
    QTest::ignoreMessage(QtInfoMsg, "cec: no adapter found");
    QVERIFY(!cec.open());
    QVERIFY(!cec.isOpen());
    // Retried because a finishing thread can linger in /proc briefly. `cec` is still alive here,
    // so its destructor cannot be what brings the count back.
    QTRY_COMPARE(threadCount(), threads);
}

// Under Wayland an IR remote's KEY_OK, KEY_INFO, ... reach Qt as the evdev code + 8 with no key.
void Input::scanCodesWithoutAKeySymbol()
{
    Scene s(kButtons);
    QTRY_COMPARE(s.focusName(), QStringLiteral("a"));
    // sendEvent delivers before it returns, so results can be compared at once with QCOMPARE and
    // the events can live on the stack.
    const auto send = [&](int key, quint32 evdev) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, evdev + 8, 0, 0);
        QCoreApplication::sendEvent(s.window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, evdev + 8, 0, 0);
        QCoreApplication::sendEvent(s.window.get(), &release);
    };

    send(0, KEY_OK);
    QCOMPARE(s.presses("a"), 1);
    // A missing key can come as 0 or as Key_unknown; both must fall back to the scan code.
    send(Qt::Key_unknown, KEY_SELECT);
    QCOMPARE(s.presses("a"), 2);

    const std::pair<quint32, const char *> cases[] = {
        {KEY_BACK, "back"},
        {KEY_EXIT, "back"},
        {KEY_INFO, "info"},
        {KEY_CHANNELUP, "channelUp"},
        {KEY_CHANNELDOWN, "channelDown"},
        {KEY_NUMERIC_0, "digit0"},
        {KEY_NUMERIC_5, "digit5"},
        {KEY_NUMERIC_9, "digit9"},
        {KEY_PLAYPAUSE, "playPause"},
        {KEY_STOPCD, "stop"},
        {KEY_FASTFORWARD, "fastForward"},
        {KEY_REWIND, "rewind"},
        {KEY_ROOT_MENU, "home"},
        {KEY_SUBTITLE, "subtitles"},
        {KEY_PROG1, nullptr},
        {KEY_NUMERIC_STAR, nullptr},
        {0, nullptr},
    };
    QStringList expected;
    s.clearSeen();
    for (const auto &[code, command] : cases) {
        send(0, code);
        if (command)
            expected << QString::fromLatin1(command);
    }
    // A key Qt knows is read as that key whatever its scan code (X11 sends both).
    send(Qt::Key_Space, KEY_INFO);
    // Space wins over KEY_INFO: "playPause" is expected and "info" must not appear.
    expected << QStringLiteral("playPause");
    QCOMPARE(s.seen(), expected);
}

void Input::homeClosesEveryPresentation()
{
    Scene s(kPresentations);
    QTRY_COMPARE(s.focusName(), QStringLiteral("opener"));
    QTest::keyClick(s.window.get(), Qt::Key_Return);
    // Return goes to whichever item has focus, so each level must have taken focus before the next
    // key is sent.
    QTRY_COMPARE(s.focusName(), QStringLiteral("inner"));
    QTest::keyClick(s.window.get(), Qt::Key_Return);
    QTRY_COMPARE(s.focusName(), QStringLiteral("deepest"));
    // A single press, sent from two levels down, has to close both presentations and bring focus
    // back to "opener".
    QTest::keyClick(s.window.get(), Qt::Key_HomePage);
    QTRY_COMPARE(s.focusName(), QStringLiteral("opener"));
    QVERIFY(!s.item("first")->property("presented").toBool());
    QVERIFY(s.item("opener")->isVisible());
    QVERIFY(!s.item("first")->isVisible());
    // Home on the base screen changes nothing.
    QTest::keyClick(s.window.get(), Qt::Key_Home);
    // No change is expected, so there is no condition to wait for; the fixed wait gives a wrong
    // reaction time to show.
    QTest::qWait(50);
    QCOMPARE(s.focusName(), QStringLiteral("opener"));
}

QTEST_MAIN(Input)
#include "input_test.moc"
