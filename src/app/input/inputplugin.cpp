/*
 * Runs game controllers on a low-priority thread of their own and HDMI-CEC on the calling thread.
 * The three globals link start to stop: a non-null g_gamepadThread makes a second start do
 * nothing, and stop resets them all, so start can follow again. g_cec is set only when the adapter
 * opened.
 */
#include "app/input/inputplugin.h"
#include "app/input/cecinput.h"
#include "app/input/gamepadinput.h"
#include "app/input/inputlog.h"

#include <QThread>

namespace {
QThread *g_gamepadThread = nullptr;
GamepadInput *g_gamepads = nullptr;
CecInput *g_cec = nullptr;
} // namespace

extern "C" Q_DECL_EXPORT void quillbay_input_start(bool cec, void (*away)(bool))
{
    if (g_gamepadThread)
        return;
    g_gamepadThread = new QThread;
    g_gamepadThread->setObjectName(QStringLiteral("quillbay-gamepad"));
    g_gamepads = new GamepadInput;
    g_gamepads->moveToThread(g_gamepadThread);
    QObject::connect(g_gamepadThread, &QThread::started, g_gamepads, [] { g_gamepads->start(); });
    g_gamepadThread->start(QThread::LowPriority);

    if (!cec) {
        qCInfo(lcInput, "cec: off (cec=off)");
        return;
    }
    auto *input = new CecInput;
    if (away)
        input->onAway(away);
    else
        qCInfo(lcInput, "cec: the TV's standby is left alone (cec-standby=off)");
    if (input->open())
        g_cec = input;
    else
        delete input;
}

extern "C" Q_DECL_EXPORT void quillbay_input_stop()
{
    delete g_cec;
    g_cec = nullptr;
    if (!g_gamepadThread)
        return;
    // The object lives on the gamepad thread, so it is deleted there. This must come before quit,
    // since a running event loop has to deliver the call.
    QMetaObject::invokeMethod(
        g_gamepads, [] { delete g_gamepads; }, Qt::BlockingQueuedConnection);
    g_gamepadThread->quit();
    g_gamepadThread->wait();
    delete g_gamepadThread;
    g_gamepadThread = nullptr;
    g_gamepads = nullptr;
}
