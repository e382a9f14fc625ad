#pragma once
// The cover and its rating as QML knows them (cover, tapeRating): value types the box screens
// read field by field. The gadgets are the core's (covers/cover.h).
#include "covers/cover.h"

#include <QtQml/qqml.h>

struct CoverForeign {
    Q_GADGET
    QML_FOREIGN(VHSCover)
    QML_VALUE_TYPE(cover)
};

struct TapeRatingForeign {
    Q_GADGET
    QML_FOREIGN(TapeRating)
    QML_VALUE_TYPE(tapeRating)
};
