#pragma once
// The records as QML knows them: value types named after what they hold (tape, tapeMarket and
// the status's: tvStatus, newsStatus, catalogSummary), read field by field with their types. The gadgets
// themselves are the core's (hub/records.h); these only name them in Quillbay.State. What a screen shows of a
// text is cut here, once per record, not on every read.
#include "covers/cover.h"
#include "hub/records.h"

#include <QtQml/qqml.h>

namespace qmlrecords {
// Far more than a box, a spine, a shelf's header or the detail page can show; a longer hub text
// would only cost text layout on the GUI thread (a box's title is laid out several times to fit).
constexpr qsizetype kShownUnits = 400;

// s when it has at most `limit` UTF-16 units; else its start, cut at a grapheme boundary (or,
// inside one grapheme longer than that, between code points), ended with an ellipsis.
QString shown(const QString &s, qsizetype limit = kShownUnits);

// The cover as the screens show it: its texts cut (with an ellipsis) to what a screen can ever
// show of them. A tape keeps every text whole.
VHSCover shownCover(VHSCover);
// The shown cover derived from the tape (makeCover).
VHSCover shownCoverOf(const Tape &);
} // namespace qmlrecords

struct TapeForeign {
    Q_GADGET
    QML_FOREIGN(Tape)
    QML_VALUE_TYPE(tape)
};

struct TapeMarketForeign {
    Q_GADGET
    QML_FOREIGN(TapeMarket)
    QML_VALUE_TYPE(tapeMarket)
};

struct TVStatusForeign {
    Q_GADGET
    QML_FOREIGN(TVStatus)
    QML_VALUE_TYPE(tvStatus)
};

struct NewsStatusForeign {
    Q_GADGET
    QML_FOREIGN(NewsStatus)
    QML_VALUE_TYPE(newsStatus)
};

struct CatalogSummaryForeign {
    Q_GADGET
    QML_FOREIGN(CatalogSummary)
    QML_VALUE_TYPE(catalogSummary)
};
