/*
 * Looks a palette colour up by its QML name in a small constant table; the match is exact and
 * case-sensitive.
 */
#include "app/stationcolors.h"

#include <array>
#include <utility>

QColor StationColors::named(const QString &name)
{
    using namespace palette;
    // The row count is part of the type, so a new colour needs 13 raised with it.
    static constexpr std::array<std::pair<const char *, QRgb>, 13> table{{
        {"navy", navy},
        {"navyLight", navyLight},
        {"nightBottom", nightBottom},
        {"gold", gold},
        {"cream", cream},
        {"teal", teal},
        {"walnutDark", walnutDark},
        {"walnut", walnut},
        {"olive", olive},
        {"copper", copper},
        {"paper", paper},
        {"ink", ink},
        {"signalRed", signalRed},
    }};
    for (const auto &[key, rgb] : table)
        if (name == QLatin1String(key))
            return QColor::fromRgb(rgb);
    return QColor(Qt::black);
}
