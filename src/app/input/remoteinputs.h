#pragma once
// The remote's sources beyond the keyboard (HDMI-CEC, game controllers) live in
// libquillbay_input.so (src/app/input/), so that libcec, SDL and their libraries are not mapped
// while the application starts. remoteinputs::startAfterFirstFrame loads it on a thread of its
// own once the window's first frame is out and starts the sources there (CEC only when cec is
// true); they are stopped when the application quits. Their keys arrive as ordinary key events.
//
// TvPower (QML singleton of Quillbay.Toolkit): away is true while the TV, as HDMI-CEC tells,
// is in standby or shows another source, and only with cec-standby=pause (standbyPauses).
// The tape player pauses and the live picture stops while it is; the TV coming back or a key
// from its remote ends it (and this box is the active source again).
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickWindow;

namespace remoteinputs {
void startAfterFirstFrame(QQuickWindow *window, bool cec, bool standbyPauses);
} // namespace remoteinputs

class TvPower : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool away READ away NOTIFY awayChanged)
public:
    static TvPower *instance();
    static TvPower *create(QQmlEngine *, QJSEngine *);
    bool away() const { return away_; }
    // Any thread; takes effect on the GUI thread.
    static void report(bool away);

signals:
    void awayChanged();

private:
    // Private, so that QML takes the one instance from create().
    TvPower() = default;
    void setAway(bool);
    bool away_ = false;
};
