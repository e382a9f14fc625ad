#include "app/input/cecinput.h"
#include "app/input/inputlog.h"
#include "app/input/keypost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The device nodes libcec would open: the kernel's CEC devices and Pulse-Eight's serial ports.
QStringList cecNodes()
{
    QStringList nodes;
    for (const QString &name : QDir(QStringLiteral("/dev")).entryList({QStringLiteral("cec*")}, QDir::System))
        nodes << QStringLiteral("/dev/") + name;
    const QDir ttys(QStringLiteral("/sys/class/tty"));
    for (const QString &name : ttys.entryList({QStringLiteral("ttyACM*")}, QDir::Dirs | QDir::System)) {
        // device is the USB interface; its parent the USB device with the vendor's id.
        const QString usb = QFileInfo(ttys.filePath(name + QStringLiteral("/device"))).canonicalFilePath();
        QFile vendor(usb + QStringLiteral("/../idVendor"));
        if (!usb.isEmpty() && vendor.open(QIODevice::ReadOnly) && vendor.readAll().trimmed() == "2548")
            nodes << QStringLiteral("/dev/") + name;
    }
    return nodes;
}

// libcec says only that nothing was found or that an adapter would not open; the system says why.
void logWhyNotOpen()
{
    for (const QString &node : cecNodes()) {
        const QString why = inputlog::openError(node, true);
        if (!why.isEmpty())
            qCWarning(lcInput, "cec: %s can't be opened: %s", qPrintable(node), qPrintable(why));
    }
}

} // namespace

CecInput::CecInput()
{
    callbacks_.Clear();
    callbacks_.keyPress = &CecInput::onKeyPress;
    callbacks_.logMessage = &CecInput::onLog;
    callbacks_.commandReceived = &CecInput::onCommand;
    callbacks_.sourceActivated = &CecInput::onSourceActivated;
    config_.Clear();
    std::strncpy(config_.strDeviceName, "QuillbayTV", sizeof config_.strDeviceName - 1);
    config_.clientVersion = LIBCEC_VERSION_CURRENT;
    config_.deviceTypes.Add(CEC_DEVICE_TYPE_PLAYBACK_DEVICE);
    config_.bActivateSource = 1;
    // The TV's standby pauses playback (onAway); it never puts the box itself to sleep.
    config_.bPowerOffOnStandby = 0;
    // Stop would otherwise be held back while libcec waits for a combination.
    config_.comboKey = CEC_USER_CONTROL_CODE_UNKNOWN;
    config_.callbacks = &callbacks_;
    config_.callbackParam = this;
}

CecInput::~CecInput()
{
    close();
}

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
        logWhyNotOpen();
        CECDestroy(adapter);
        return false;
    }
    if (!adapter->Open(found[0].strComName)) {
        const QString why = inputlog::openError(QString::fromLocal8Bit(found[0].strComName), true);
        qCWarning(lcInput, "cec: the adapter at %s would not open: %s", found[0].strComName,
            why.isEmpty() ? "libcec gave no reason" : qPrintable(why));
        CECDestroy(adapter);
        return false;
    }
    adapter->SetActiveSource();
    adapter_ = adapter;
    stopping_ = false;
    activatorThread_ = std::thread([this] { activator(); });
    qCInfo(lcInput, "cec: %s open, this box is the active source", found[0].strComName);
    return true;
}

void CecInput::close()
{
    if (!adapter_)
        return;
    {
        std::lock_guard<std::mutex> l(activatorLock_);
        stopping_ = true;
    }
    activatorWake_.notify_all();
    activatorThread_.join();
    adapter_->Close();
    CECDestroy(adapter_);
    adapter_ = nullptr;
}

Qt::Key CecInput::keyFor(cec_user_control_code code)
{
    if (code >= CEC_USER_CONTROL_CODE_NUMBER0 && code <= CEC_USER_CONTROL_CODE_NUMBER9)
        return Qt::Key(Qt::Key_0 + (code - CEC_USER_CONTROL_CODE_NUMBER0));
    switch (code) {
    case CEC_USER_CONTROL_CODE_UP:
        return Qt::Key_Up;
    case CEC_USER_CONTROL_CODE_DOWN:
        return Qt::Key_Down;
    case CEC_USER_CONTROL_CODE_LEFT:
        return Qt::Key_Left;
    case CEC_USER_CONTROL_CODE_RIGHT:
        return Qt::Key_Right;
    case CEC_USER_CONTROL_CODE_SELECT:
    case CEC_USER_CONTROL_CODE_ENTER:
        return Qt::Key_Select;
    case CEC_USER_CONTROL_CODE_EXIT:
    case CEC_USER_CONTROL_CODE_AN_RETURN:
        return Qt::Key_Back;
    case CEC_USER_CONTROL_CODE_PLAY:
    case CEC_USER_CONTROL_CODE_PLAY_FUNCTION:
        return Qt::Key_MediaPlay;
    case CEC_USER_CONTROL_CODE_PAUSE:
        return Qt::Key_MediaPause;
    case CEC_USER_CONTROL_CODE_PAUSE_PLAY_FUNCTION:
        return Qt::Key_MediaTogglePlayPause;
    case CEC_USER_CONTROL_CODE_STOP:
    case CEC_USER_CONTROL_CODE_STOP_FUNCTION:
        return Qt::Key_MediaStop;
    case CEC_USER_CONTROL_CODE_FAST_FORWARD:
        return Qt::Key_AudioForward;
    case CEC_USER_CONTROL_CODE_REWIND:
        return Qt::Key_AudioRewind;
    case CEC_USER_CONTROL_CODE_CHANNEL_UP:
        return Qt::Key_ChannelUp;
    case CEC_USER_CONTROL_CODE_CHANNEL_DOWN:
        return Qt::Key_ChannelDown;
    case CEC_USER_CONTROL_CODE_DISPLAY_INFORMATION:
        return Qt::Key_Info;
    case CEC_USER_CONTROL_CODE_ROOT_MENU:
    case CEC_USER_CONTROL_CODE_TOP_MENU:
        return Qt::Key_HomePage;
    case CEC_USER_CONTROL_CODE_SETUP_MENU:
    case CEC_USER_CONTROL_CODE_CONTENTS_MENU:
        return Qt::Key_Menu;
    default:
        return Qt::Key(0);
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

void CecInput::onCommand(void *param, const cec_command *command)
{
    if (param && command)
        static_cast<CecInput *>(param)->command(*command);
}

void CecInput::onSourceActivated(void *param, cec_logical_address, uint8_t activated)
{
    if (!param)
        return;
    auto *self = static_cast<CecInput *>(param);
    QMutexLocker lock(&self->lock_);
    // Inactive: another source was chosen on the TV. Active again: the TV routed to this box.
    self->setAway(!activated, false, false);
}

void CecInput::command(const cec_command &command)
{
    QMutexLocker lock(&lock_);
    switch (command.opcode) {
    case CEC_OPCODE_STANDBY:
        setAway(true, true, false);
        break;
    // A TV that wakes asks who the active source is, or says it is on.
    case CEC_OPCODE_REQUEST_ACTIVE_SOURCE:
        if (awayForStandby_)
            setAway(false, false, true);
        break;
    case CEC_OPCODE_REPORT_POWER_STATUS:
        if (awayForStandby_ && command.initiator == CECDEVICE_TV && command.parameters.size > 0
            && command.parameters[0] == CEC_POWER_STATUS_ON)
            setAway(false, false, true);
        break;
    default:
        break;
    }
}

void CecInput::setAway(bool away, bool standby, bool reclaim)
{
    if (!away_)
        return;
    awayForStandby_ = away && (standby || awayForStandby_);
    if (away != isAway_) {
        isAway_ = away;
        away_(away);
    }
    if (reclaim) {
        ++reclaims_;
        {
            std::lock_guard<std::mutex> l(activatorLock_);
            activate_ = true;
        }
        activatorWake_.notify_all();
    }
}

void CecInput::activator()
{
    std::unique_lock<std::mutex> l(activatorLock_);
    for (;;) {
        activatorWake_.wait(l, [this] { return activate_ || stopping_; });
        if (stopping_)
            return;
        activate_ = false;
        l.unlock();
        adapter_->SetActiveSource();
        l.lock();
    }
}

// libcec reports a press with duration 0, each repeat the TV sends as another such press, and
// the release with the time held. A release of a key never seen pressed counts as a click.
void CecInput::keyPress(const cec_keypress &key)
{
    const Qt::Key k = keyFor(key.keycode);
    if (k == Qt::Key(0))
        return;
    QMutexLocker lock(&lock_);
    // The viewer is back at the TV, on this box.
    if (isAway_)
        setAway(false, false, true);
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
