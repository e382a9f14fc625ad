#pragma once
// CecInput: the television's own remote over HDMI-CEC, through libcec. open() finds the first
// CEC adapter, opens it as a playback device and makes this box the active source, so the TV
// switches to it; from then on libcec's key-press callback (on libcec's thread) turns the
// remote's user-control codes into Qt keys (keyFor) and posts them (keypost.h). Without an
// adapter (none of the devices libcec drives is present) open() logs one line without starting
// libcec and leaves nothing running. open() blocks (seconds with an
// adapter): call it off the GUI thread.
#include <QMutex>
#include <Qt>
#include <libcec/cec.h>

class CecInput {
public:
    CecInput();
    ~CecInput();
    CecInput(const CecInput &) = delete;
    CecInput &operator=(const CecInput &) = delete;

    bool open();
    void close();
    bool isOpen() const { return adapter_ != nullptr; }

    // What libcec is given: its callbacks member holds the key-press callback, called with
    // callbackParam (tests call it directly).
    CEC::libcec_configuration &configuration() { return config_; }

    // The Qt key for a user-control code; 0 for a code we leave alone.
    static Qt::Key keyFor(CEC::cec_user_control_code code);

private:
    static void onKeyPress(void *param, const CEC::cec_keypress *key);
    static void onLog(void *param, const CEC::cec_log_message *message);
    void keyPress(const CEC::cec_keypress &key);

    CEC::ICECCallbacks callbacks_;
    CEC::libcec_configuration config_;
    CEC::ICECAdapter *adapter_ = nullptr;
    QMutex lock_;
    Qt::Key held_ = Qt::Key(0);
};
