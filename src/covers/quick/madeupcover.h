#pragma once
// MadeUpCover (QML singleton): a box that stands for none of the hub's, for drawing a box before
// any tape has arrived (the start-up warm-up).
#include "covers/cover.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class MadeUpCover : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(VHSCover cover READ cover CONSTANT)
public:
    using QObject::QObject;
    static VHSCover cover();
};
