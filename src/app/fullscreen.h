#pragma once
// The application's window over the whole of a screen, on X11 with or without a window manager
// and on Wayland:
//   fullscreen::beforeApplication();   // before QGuiApplication: no Wayland decorations
//   fullscreen::show(window);          // covers the screen it starts on, at that screen's size,
//                                      // and follows a change of its size or a move to another
// A bare X server (xinit, no window manager) ignores the full-screen request, so the window's
// geometry is set to the screen's as well.
class QWindow;

namespace fullscreen {
void beforeApplication();
void show(QWindow *window);
} // namespace fullscreen
