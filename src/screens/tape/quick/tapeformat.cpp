#include "screens/tape/quick/tapeformat.h"

#include "covers/cover.h"
#include "screens/tape/tapefacts.h"
#include "screens/tape/tapemap.h"

QVariantMap TapeFormat::cover(const QVariantMap &tape) const
{
    return coverjson::toJson(makeCover(tapeFromMap(tape))).toVariantMap();
}

QString TapeFormat::positionText(double seconds) const
{
    return ::positionText(seconds);
}

QString TapeFormat::sizeText(const QVariantMap &tape) const
{
    return tapeSizeText(tapeFromMap(tape).sizeBytes);
}

QString TapeFormat::documentsText(const QVariantMap &tape) const
{
    return ::documentsText(tapeFromMap(tape).documents);
}
