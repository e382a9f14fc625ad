#pragma once
// PointerHider: while it lives, the mouse pointer is hidden over the application's windows; a
// pointer that moves shows it again until it has been still for showMs, as media players do.
#include <QObject>
#include <QPoint>
#include <QTimer>

class PointerHider : public QObject {
public:
    explicit PointerHider(int showMs = 3000, QObject *parent = nullptr);
    ~PointerHider() override;
    bool hidden() const { return hidden_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hide();
    QTimer still_;
    QPoint last_;
    bool hidden_ = false;
};
