/*
 * Shortens the texts of a cover to display lengths and leaves its other fields alone. The cover is
 * taken by value, so the caller's record keeps its full texts.
 */
#include "state/qmlrecords.h"
#include "common/textutil.h"

namespace qmlrecords {

namespace {
constexpr qsizetype kShownSynopsisUnits = 1200; // a fixed sentence around the body's name

void cut(QString &s, qsizetype limit = kShownUnits)
{
    // Testing the length first leaves a short text untouched.
    if (s.size() > limit)
        s = shown(s, limit);
}
} // namespace

QString shown(const QString &s, qsizetype limit)
{
    return textutil::shortened(s, limit);
}

VHSCover shownCover(VHSCover c)
{
    for (QString *s : {&c.title, &c.spineTitle, &c.bodyName, &c.genre, &c.shelf, &c.year, &c.dateLabel,
             &c.speed, &c.tagline, &c.catalogNo})
        cut(*s);
    cut(c.synopsis, kShownSynopsisUnits);
    return c;
}

VHSCover shownCoverOf(const Tape &t)
{
    return shownCover(makeCover(t));
}

} // namespace qmlrecords
