#pragma once
// The one start-up path of every host of the screens (the application, test hosts, component
// tests, frame benchmarks), so they all draw the same picture:
//   bootstrap::beforeApplication();      // before QGuiApplication: audio role, graphics API
//   QGuiApplication app(argc, argv);
//   bootstrap::applyLook(app);           // style, palette, font
//   QQmlApplicationEngine engine;
//   bootstrap::prepareEngine(engine);    // where the QML modules and the player plugin are
class QGuiApplication;
class QQmlEngine;

namespace bootstrap {
void beforeApplication();
void applyLook(QGuiApplication &app);
void prepareEngine(QQmlEngine &engine);
} // namespace bootstrap
