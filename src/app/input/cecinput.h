#pragma once
// CecInput: the television's own remote over HDMI-CEC, through libcec. open() finds the first
// CEC adapter, opens it as a playback device and makes this box the active source, so the TV
// switches to it; from then on libcec's key-press callback (on libcec's thread) turns the
// remote's user-control codes into Qt keys (keyFor) and posts them (keypost.h). Without an
// adapter (none of the devices libcec drives is present) open() logs one line without starting
// libcec and leaves nothing running. open() blocks (seconds with an
// adapter): call it off the GUI thread. An adapter that is there but can't be opened is logged
// with the system's reason (permission denied, busy, ...).
//
// The TV's power: given onAway, the TV's standby (or another source made active) reports
// away = true; the TV waking (asking for the active source, routing to this box) or a key from
// its remote reports false and makes this box the active source again, from a thread of its
// own (libcec must not be called back from inside its callbacks).
#include <QMutex>
#include <Qt>
#include <condition_variable>
#include <libcec/cec.h>
#include <mutex>
#include <thread>

class CecInput {
public:
    CecInput();
    ~CecInput();
    CecInput(const CecInput &) = delete;
    CecInput &operator=(const CecInput &) = delete;

    bool open();
    void close();
    bool isOpen() const { return adapter_ != nullptr; }
    void onAway(void (*away)(bool)) { away_ = away; }
    bool away() const { return isAway_; }
    // How often this box has asked to be the active source again.
    int reclaims() const { return reclaims_; }

    // What libcec is given: its callbacks member holds the key-press callback, called with
    // callbackParam (tests call it directly).
    CEC::libcec_configuration &configuration() { return config_; }

    // The Qt key for a user-control code; 0 for a code we leave alone.
    static Qt::Key keyFor(CEC::cec_user_control_code code);

private:
    static void onKeyPress(void *param, const CEC::cec_keypress *key);
    static void onLog(void *param, const CEC::cec_log_message *message);
    static void onCommand(void *param, const CEC::cec_command *command);
    static void onSourceActivated(void *param, CEC::cec_logical_address address, uint8_t activated);
    void keyPress(const CEC::cec_keypress &key);
    void command(const CEC::cec_command &command);
    // Called with lock_ held.
    void setAway(bool away, bool standby, bool reclaim);
    void activator();

    CEC::ICECCallbacks callbacks_;
    CEC::libcec_configuration config_;
    CEC::ICECAdapter *adapter_ = nullptr;
    QMutex lock_;
    Qt::Key held_ = Qt::Key(0);
    void (*away_)(bool) = nullptr;
    bool isAway_ = false, awayForStandby_ = false;
    int reclaims_ = 0;
    // The thread that makes this box the active source again.
    std::thread activatorThread_;
    std::mutex activatorLock_;
    std::condition_variable activatorWake_;
    bool activate_ = false, stopping_ = false;
};
