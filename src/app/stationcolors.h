#pragma once
// The station's colours, defined once: QML reads them by name through the StationColors
// singleton (Station passes them on as properties), the C++ painters and the widget palette
// read the constants.
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace palette {
inline constexpr QRgb navy = 0xff0b1026, navyLight = 0xff12183a, nightBottom = 0xff05070f, gold = 0xffffcb2d,
                      cream = 0xfff7f4ec, teal = 0xff1f6f8b, walnutDark = 0xff3e2b1f, walnut = 0xff5c4033,
                      olive = 0xff7a8b3d, copper = 0xffc05a1f, paper = 0xffece0c4, ink = 0xff26241f,
                      signalRed = 0xffd92b2b;
} // namespace palette

class StationColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The colour of that name (navy, navyLight, nightBottom, gold, cream, teal, walnutDark,
    // walnut, olive, copper, paper, ink, signalRed); black for an unknown name.
    Q_INVOKABLE static QColor named(const QString &name);
};
