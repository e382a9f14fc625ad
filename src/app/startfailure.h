#pragma once
// startfailure::show: in the kiosk, a setting that can't be used is shown on the TV instead of
// ending the session (which would leave the screen at a text console): a card in the station's
// look with the message (naming the setting and where it came from) and what to do, until the
// session is restarted. Call after QGuiApplication exists; returns the application's exit code.
#include <QString>

class QGuiApplication;

namespace startfailure {
int show(QGuiApplication &app, const QString &message);
} // namespace startfailure
