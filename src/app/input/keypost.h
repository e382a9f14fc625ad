#pragma once
// keypost::post: a key from a source that is not a keyboard (HDMI-CEC, a game controller),
// delivered as an ordinary QKeyEvent to the application's focused window (its first visible
// window when none has focus), so the QML screens see only keys. Callable from any thread:
// delivery happens on the GUI thread, in the order posted.
#include <Qt>

namespace keypost {
void post(Qt::Key key, bool press, bool autoRepeat = false);
} // namespace keypost
