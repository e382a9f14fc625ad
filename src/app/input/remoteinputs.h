#pragma once
// The remote's sources beyond the keyboard (HDMI-CEC, game controllers) live in
// libquillbay_input.so (src/app/input/), so that libcec, SDL and their libraries are not mapped
// while the application starts. remoteinputs::startAfterFirstFrame loads it on a thread of its
// own once the window's first frame is out and starts the sources there (CEC only when cec is
// true); they are stopped when the application quits. Their keys arrive as ordinary key events.
class QQuickWindow;

namespace remoteinputs {
void startAfterFirstFrame(QQuickWindow *window, bool cec);
} // namespace remoteinputs
