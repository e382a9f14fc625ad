#pragma once
// Navigator (QML singleton): television-style focus movement.
//   Navigator.move(root, "left"|"right"|"up"|"down") -> bool
//     moves active focus to the nearest focusable item in that direction under root.
//   Navigator.focusFirst(root) -> bool   focuses the top-left-most focusable item under root.
//   Navigator.hasFocusWithin(root) -> bool
// Focusable: visible, enabled items with activeFocusOnTab set (CardButton, Focusable, Controls).
// A FocusSection (an item with property focusSection: true) is one target seen from outside;
// choosing it lands on its member nearest to the item that had focus.
// Subtrees of items with focusBarrier: true (full-screen presentations) are skipped unless they
// are the root itself.
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit Navigator(QObject *parent = nullptr) : QObject(parent) { }

    Q_INVOKABLE bool move(QQuickItem *root, const QString &direction);
    Q_INVOKABLE bool focusFirst(QQuickItem *root);
    Q_INVOKABLE bool hasFocusWithin(QQuickItem *root) const;

    // The item move() would choose, without moving focus (for tests and callers).
    static QQuickItem *target(QQuickItem *root, QQuickItem *from, const QString &direction);
};
