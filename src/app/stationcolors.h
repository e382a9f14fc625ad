#pragma once
// The station's colours, defined once: QML reads them through the StationColors singleton (Station
// passes them on by name), the C++ painters and the widget palette read the constants.
#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace palette {
inline constexpr QRgb navy = 0xff0b1026;
inline constexpr QRgb navyLight = 0xff12183a;
inline constexpr QRgb gold = 0xffffcb2d;
inline constexpr QRgb cream = 0xfff7f4ec;
inline constexpr QRgb teal = 0xff1f6f8b;
inline constexpr QRgb walnutDark = 0xff3e2b1f;
inline constexpr QRgb walnut = 0xff5c4033;
inline constexpr QRgb olive = 0xff7a8b3d;
inline constexpr QRgb copper = 0xffc05a1f;
inline constexpr QRgb paper = 0xffece0c4;
inline constexpr QRgb ink = 0xff26241f;
inline constexpr QRgb signalRed = 0xffd92b2b;
inline constexpr QRgb nightBottom = 0xff05070f;
} // namespace palette

class StationColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor navy READ navy CONSTANT)
    Q_PROPERTY(QColor navyLight READ navyLight CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor cream READ cream CONSTANT)
    Q_PROPERTY(QColor teal READ teal CONSTANT)
    Q_PROPERTY(QColor walnutDark READ walnutDark CONSTANT)
    Q_PROPERTY(QColor walnut READ walnut CONSTANT)
    Q_PROPERTY(QColor olive READ olive CONSTANT)
    Q_PROPERTY(QColor copper READ copper CONSTANT)
    Q_PROPERTY(QColor paper READ paper CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor signalRed READ signalRed CONSTANT)
    Q_PROPERTY(QColor nightBottom READ nightBottom CONSTANT)
public:
    using QObject::QObject;
    static QColor navy() { return QColor::fromRgb(palette::navy); }
    static QColor navyLight() { return QColor::fromRgb(palette::navyLight); }
    static QColor gold() { return QColor::fromRgb(palette::gold); }
    static QColor cream() { return QColor::fromRgb(palette::cream); }
    static QColor teal() { return QColor::fromRgb(palette::teal); }
    static QColor walnutDark() { return QColor::fromRgb(palette::walnutDark); }
    static QColor walnut() { return QColor::fromRgb(palette::walnut); }
    static QColor olive() { return QColor::fromRgb(palette::olive); }
    static QColor copper() { return QColor::fromRgb(palette::copper); }
    static QColor paper() { return QColor::fromRgb(palette::paper); }
    static QColor ink() { return QColor::fromRgb(palette::ink); }
    static QColor signalRed() { return QColor::fromRgb(palette::signalRed); }
    static QColor nightBottom() { return QColor::fromRgb(palette::nightBottom); }
};
