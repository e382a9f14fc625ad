/*
 * Supplies one fixed cover built from literals; equal values on each call suit the property's
 * CONSTANT.
 */
#include "madeupcover.h"

VHSCover MadeUpCover::cover()
{
    VHSCover c;
    c.id = 1;
    c.title = c.spineTitle = QStringLiteral("Regular Session");
    c.bodyName = QStringLiteral("City Council");
    c.genre = QStringLiteral("CITY COUNCIL");
    c.shelf = QStringLiteral("Council Chambers");
    c.year = QStringLiteral("2026");
    c.dateLabel = QStringLiteral("Jan 1, 2026");
    c.runtime = 96;
    c.speed = QStringLiteral("SP");
    c.rating = TapeRating{QStringLiteral("PG"), QString()};
    c.tagline = QStringLiteral("The public record.");
    c.hue = 210;
    c.catalogNo = QStringLiteral("RH-0001");
    // Six bars and six gaps: widths of 52 plus 12 separators make 64 units.
    c.barcode = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
    c.hasAgenda = c.hasTranscript = true;
    return c;
}
