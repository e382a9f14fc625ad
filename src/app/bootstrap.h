#pragma once
// The one start-up path of every host of the screens (the application, test hosts, component
// tests, frame benchmarks), so they all draw the same picture:
//   bootstrap::beforeApplication();      // before QGuiApplication: audio role, graphics API
//   QGuiApplication app(argc, argv);
//   if (!bootstrap::useSettings(app.arguments(), "name")) return 2;   // the settings
//   bootstrap::applyLook(app);           // language, style, palette, font (with the emoji fallback)
//   QQmlApplicationEngine engine;
//   bootstrap::prepareEngine(engine);    // where the QML modules and the player plugin are
#include <QStringList>

class QGuiApplication;
class QQmlEngine;

namespace bootstrap {
void beforeApplication();
// Loads the settings (the settings' options among args, environment, files) and makes them
// current; false, with "<program>: <why>" on standard error, when they can't be used.
bool useSettings(const QStringList &args, const char *program);
void applyLook(QGuiApplication &app);
// Glyphs our fonts lack (emoji, pictographs) come from Noto Color Emoji; warns once without it.
void useEmojiFallback();
void prepareEngine(QQmlEngine &engine);
} // namespace bootstrap
