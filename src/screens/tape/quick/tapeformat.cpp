/*
 * Turns tapes, covers and raw numbers into values the screens can show, keeping no state. The time
 * texts are worked out by free functions of the same names; the leading :: reaches those, where a
 * plain call would find the member and recurse.
 */
#include "screens/tape/quick/tapeformat.h"

#include "hub/hubapi.h"
#include "screens/tape/tapetexts.h"
#include "state/qmlrecords.h"

#include <QCoreApplication>
#include <cmath>

VHSCover TapeFormat::cover(const Tape &tape)
{
    return qmlrecords::shownCoverOf(tape);
}

QUrl TapeFormat::streamURL(const Tape &tape)
{
    const QString &path = tape.streamURLPath;
    if (path.isEmpty())
        return {};
    return HubAPI::resolve(path).value_or(QUrl());
}

QString TapeFormat::runningTimeText(double derivedMinutes, double realSeconds)
{
    // Casting NaN, infinity or a value beyond qint64 is undefined, so such minutes are passed on
    // as 0. The cast drops fractions: 92.7 becomes 92.
    const bool usable = std::isfinite(derivedMinutes) && std::fabs(derivedMinutes) < 1e15;
    return ::runningTimeText(usable ? qint64(derivedMinutes) : 0, realSeconds);
}

QString TapeFormat::positionText(double seconds)
{
    return ::positionText(seconds);
}

QString TapeFormat::remainingText(double position, double duration)
{
    return ::remainingText(position, duration);
}

QVariantList TapeFormat::metadata(const VHSCover &cover)
{
    const QString subtitle = cover.genre + QStringLiteral(" \u00b7 ") + cover.bodyName;
    // QT_TRANSLATE_NOOP only marks the labels for extraction; they are translated in the loop
    // below, at each call. The keys stay untranslated so callers can rely on them.
    const struct {
        const char *key, *label;
        QString value;
    } items[] = {
        {"title", QT_TRANSLATE_NOOP("TapeFormat", "Title"), cover.title},
        {"subtitle", QT_TRANSLATE_NOOP("TapeFormat", "Subtitle"), subtitle},
        {"description", QT_TRANSLATE_NOOP("TapeFormat", "Description"), cover.synopsis},
        {"publisher", QT_TRANSLATE_NOOP("TapeFormat", "Publisher"),
            QCoreApplication::translate("TapeFormat", "Reelhaven Home Video")},
    };
    QVariantList out;
    for (const auto &i : items) {
        if (i.value.isEmpty())
            continue;
        out.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(i.key)},
            {QStringLiteral("label"), QCoreApplication::translate("TapeFormat", i.label)},
            {QStringLiteral("value"), i.value}});
    }
    return out;
}
