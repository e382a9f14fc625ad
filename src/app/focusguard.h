#pragma once
// FocusGuard (QML): keeps the keys reaching the front-most screen.
//   FocusGuard { window: w; top: Stage.top || canvas.baseLayer; active: Startup.ready }
// While active and the window is active, focus that sits outside `top`, on nothing, or on an
// item that is not visible (which would still swallow every key) is given back to `top`'s
// default element (Navigator.focusFirst, else `top` itself). It looks after each focus change
// (on the next turn of the event loop: screens move focus in steps) and before each key. The
// first repair is logged as a warning on quillbay.app, later ones at debug level; `repairs`
// counts them.
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class FocusGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QQuickItem *top READ top WRITE setTop NOTIFY topChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int repairs READ repairs NOTIFY repairsChanged)
public:
    explicit FocusGuard(QObject *parent = nullptr);

    QQuickWindow *window() const { return window_; }
    void setWindow(QQuickWindow *);
    QQuickItem *top() const { return top_; }
    void setTop(QQuickItem *);
    bool active() const { return active_; }
    void setActive(bool);
    int repairs() const { return repairs_; }

    // Checks now; true when focus had to be given back.
    Q_INVOKABLE bool check();

    // Whether focus on `focused` is lost for a window whose front-most screen is `top`.
    static bool isLost(const QQuickItem *focused, const QQuickItem *top);

signals:
    void windowChanged();
    void topChanged();
    void activeChanged();
    void repairsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schedule();

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> top_;
    bool active_ = true;
    int repairs_ = 0;
    QTimer later_;
    QMetaObject::Connection focusConnection_;
};
