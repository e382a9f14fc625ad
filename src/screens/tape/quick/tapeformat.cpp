#include "screens/tape/quick/tapeformat.h"

#include "hub/hubapi.h"
#include "screens/tape/tapetexts.h"
#include "state/qmlrecords.h"

#include <QCoreApplication>
#include <cmath>

QVariantMap TapeFormat::cover(const QVariantMap &tape)
{
    return qmlrecords::coverOf(qmlrecords::tapeFrom(tape));
}

QUrl TapeFormat::streamURL(const QVariantMap &tape)
{
    const QString path = qmlrecords::tapeFrom(tape).streamURLPath;
    if (path.isEmpty())
        return {};
    return HubAPI::resolve(path).value_or(QUrl());
}

QString TapeFormat::runningTimeText(double derivedMinutes, double realSeconds)
{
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

QVariantList TapeFormat::metadata(const QVariantMap &cover)
{
    const QString subtitle = cover.value(QStringLiteral("genre")).toString() + QStringLiteral(" \u00b7 ")
        + cover.value(QStringLiteral("bodyName")).toString();
    const struct { const char *key, *label; QString value; } items[] = {
        {"title", QT_TRANSLATE_NOOP("TapeFormat", "Title"), cover.value(QStringLiteral("title")).toString()},
        {"subtitle", QT_TRANSLATE_NOOP("TapeFormat", "Subtitle"), subtitle},
        {"description", QT_TRANSLATE_NOOP("TapeFormat", "Description"), cover.value(QStringLiteral("synopsis")).toString()},
        {"publisher", QT_TRANSLATE_NOOP("TapeFormat", "Publisher"), QCoreApplication::translate("TapeFormat", "Reelhaven Home Video")},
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
