#include "app/input/cecinput.h"
#include "app/input/inputlog.h"
#include "app/input/keypost.h"

#include <QDir>
#include <QFile>
#include <cstring>

using namespace CEC;

namespace {

// What libcec on Linux can drive: the kernel's CEC devices, a Pulse-Eight USB-CEC adapter,
// a Raspberry Pi's VideoCore. Looked for first because libcec, started and destroyed with
// nothing to find, can leave one of its threads running into freed memory.
bool cecHardwarePresent()
{
    if (!QDir(QStringLiteral("/dev")).entryList({QStringLiteral("cec*")}, QDir::System).isEmpty()
        || QFile::exists(QStringLiteral("/dev/vchiq")))
        return true;
    const QDir usb(QStringLiteral("/sys/bus/usb/devices"));
    for (const QString &device : usb.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile vendor(usb.filePath(device + QStringLiteral("/idVendor")));
        if (vendor.open(QIODevice::ReadOnly) && vendor.readAll().trimmed() == "2548")
            return true;
    }
    return false;
}

} // namespace

CecInput::CecInput()
{
    callbacks_.Clear();
    callbacks_.keyPress = &CecInput::onKeyPress;
    callbacks_.logMessage = &CecInput::onLog;
    config_.Clear();
    std::strncpy(config_.strDeviceName, "QuillbayTV", sizeof config_.strDeviceName - 1);
    config_.clientVersion = LIBCEC_VERSION_CURRENT;
    config_.deviceTypes.Add(CEC_DEVICE_TYPE_PLAYBACK_DEVICE);
    config_.bActivateSource = 1;
    // Stop would otherwise be held back while libcec waits for a combination.
    config_.comboKey = CEC_USER_CONTROL_CODE_UNKNOWN;
    config_.callbacks = &callbacks_;
    config_.callbackParam = this;
}

CecInput::~CecInput() { close(); }

bool CecInput::open()
{
    if (adapter_)
        return true;
    if (!cecHardwarePresent()) {
        qCInfo(lcInput, "cec: no adapter found");
        return false;
    }
    ICECAdapter *adapter = CECInitialise(&config_);
    if (!adapter) {
        qCInfo(lcInput, "cec: libcec could not start");
        return false;
    }
    adapter->InitVideoStandalone();
    cec_adapter_descriptor found[4];
    const int8_t count = adapter->DetectAdapters(found, 4, nullptr, true);
    if (count <= 0) {
        qCInfo(lcInput, "cec: no adapter found");
        CECDestroy(adapter);
        return false;
    }
    if (!adapter->Open(found[0].strComName)) {
        qCInfo(lcInput, "cec: the adapter at %s would not open", found[0].strComName);
        CECDestroy(adapter);
        return false;
    }
    adapter->SetActiveSource();
    adapter_ = adapter;
    qCInfo(lcInput, "cec: %s open, this box is the active source", found[0].strComName);
    return true;
}

void CecInput::close()
{
    if (!adapter_)
        return;
    adapter_->Close();
    CECDestroy(adapter_);
    adapter_ = nullptr;
}

Qt::Key CecInput::keyFor(cec_user_control_code code)
{
    if (code >= CEC_USER_CONTROL_CODE_NUMBER0 && code <= CEC_USER_CONTROL_CODE_NUMBER9)
        return Qt::Key(Qt::Key_0 + (code - CEC_USER_CONTROL_CODE_NUMBER0));
    switch (code) {
    case CEC_USER_CONTROL_CODE_UP: return Qt::Key_Up;
    case CEC_USER_CONTROL_CODE_DOWN: return Qt::Key_Down;
    case CEC_USER_CONTROL_CODE_LEFT: return Qt::Key_Left;
    case CEC_USER_CONTROL_CODE_RIGHT: return Qt::Key_Right;
    case CEC_USER_CONTROL_CODE_SELECT:
    case CEC_USER_CONTROL_CODE_ENTER: return Qt::Key_Select;
    case CEC_USER_CONTROL_CODE_EXIT:
    case CEC_USER_CONTROL_CODE_AN_RETURN: return Qt::Key_Back;
    case CEC_USER_CONTROL_CODE_PLAY:
    case CEC_USER_CONTROL_CODE_PLAY_FUNCTION: return Qt::Key_MediaPlay;
    case CEC_USER_CONTROL_CODE_PAUSE: return Qt::Key_MediaPause;
    case CEC_USER_CONTROL_CODE_PAUSE_PLAY_FUNCTION: return Qt::Key_MediaTogglePlayPause;
    case CEC_USER_CONTROL_CODE_STOP:
    case CEC_USER_CONTROL_CODE_STOP_FUNCTION: return Qt::Key_MediaStop;
    case CEC_USER_CONTROL_CODE_FAST_FORWARD: return Qt::Key_AudioForward;
    case CEC_USER_CONTROL_CODE_REWIND: return Qt::Key_AudioRewind;
    case CEC_USER_CONTROL_CODE_CHANNEL_UP: return Qt::Key_ChannelUp;
    case CEC_USER_CONTROL_CODE_CHANNEL_DOWN: return Qt::Key_ChannelDown;
    case CEC_USER_CONTROL_CODE_DISPLAY_INFORMATION: return Qt::Key_Info;
    case CEC_USER_CONTROL_CODE_ROOT_MENU:
    case CEC_USER_CONTROL_CODE_TOP_MENU: return Qt::Key_HomePage;
    case CEC_USER_CONTROL_CODE_SETUP_MENU:
    case CEC_USER_CONTROL_CODE_CONTENTS_MENU: return Qt::Key_Menu;
    default: return Qt::Key(0);
    }
}

void CecInput::onKeyPress(void *param, const cec_keypress *key)
{
    if (param && key)
        static_cast<CecInput *>(param)->keyPress(*key);
}

void CecInput::onLog(void *, const cec_log_message *message)
{
    if (message && message->message)
        qCDebug(lcInput, "cec: libcec: %s", message->message);
}

// libcec reports a press with duration 0, each repeat the TV sends as another such press, and
// the release with the time held. A release of a key never seen pressed counts as a click.
void CecInput::keyPress(const cec_keypress &key)
{
    const Qt::Key k = keyFor(key.keycode);
    if (k == Qt::Key(0))
        return;
    QMutexLocker lock(&lock_);
    if (key.duration == 0) {
        const bool repeat = held_ == k;
        if (!repeat && held_ != Qt::Key(0))
            keypost::post(held_, false);
        held_ = k;
        keypost::post(k, true, repeat);
    } else {
        if (held_ != k)
            keypost::post(k, true);
        keypost::post(k, false);
        if (held_ == k)
            held_ = Qt::Key(0);
    }
}
