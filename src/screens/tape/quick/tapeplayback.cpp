/*
 * Does its work on plain maps: coverFor() copies a tape map into a typed Tape, has the cover made
 * from it and returns that as a map again, while metadata() reads a cover map into labelled lines.
 * Nothing is kept between calls.
 */
#include "tapeplayback.h"

#include "covers/cover.h"
#include "hub/hubapi.h"

#include <QJsonObject>

QUrl TapePlayback::streamURL(const QString &path)
{
    if (path.isEmpty())
        return {};
    return HubAPI::resolve(path).value_or(QUrl());
}

QVariantList TapePlayback::metadata(const QVariantMap &cover)
{
    // A key missing from the map reads as an empty string, here and in the table below.
    const QString subtitle = cover.value(QStringLiteral("genre")).toString() + QStringLiteral(" \u00b7 ")
        + cover.value(QStringLiteral("bodyName")).toString();
    const struct { const char *key, *label; QString value; } items[] = {
        {"title", "Title", cover.value(QStringLiteral("title")).toString()},
        {"subtitle", "Subtitle", subtitle},
        {"description", "Description", cover.value(QStringLiteral("synopsis")).toString()},
        {"publisher", "Publisher", QStringLiteral("Reelhaven Home Video")},
    };
    QVariantList out;
    for (const auto &i : items) {
        // A cover without a synopsis, for example, gives no description line at all.
        if (i.value.isEmpty())
            continue;
        out.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(i.key)},
                               {QStringLiteral("label"), QString::fromLatin1(i.label)},
                               {QStringLiteral("value"), i.value}});
    }
    return out;
}

QVariantMap TapePlayback::coverFor(const QVariantMap &map)
{
    // Only the fields copied here can shape the cover, so one that makeCover() comes to depend on
    // has to be added. Missing numbers read as 0 and missing flags as false.
    Tape t;
    t.id = map.value(QStringLiteral("id")).toLongLong();
    t.title = map.value(QStringLiteral("title")).toString();
    if (const QVariant d = map.value(QStringLiteral("meetingDate")); d.isValid() && !d.isNull())
        t.meetingDate = d.toString();
    const QVariantMap market = map.value(QStringLiteral("market")).toMap();
    t.market.slug = market.value(QStringLiteral("slug")).toString();
    t.market.name = market.value(QStringLiteral("name")).toString();
    // An absent body and a null one both leave t.body as Tape starts it; it is given a value
    // before its fields are written through ->.
    if (const QVariant b = map.value(QStringLiteral("body")); b.isValid() && !b.isNull()) {
        const QVariantMap body = b.toMap();
        t.body = TapeBody{};
        t.body->slug = body.value(QStringLiteral("slug")).toString();
        t.body->name = body.value(QStringLiteral("name")).toString();
        t.body->kind = body.value(QStringLiteral("kind")).toString();
    }
    t.hasAgenda = map.value(QStringLiteral("hasAgenda")).toBool();
    t.hasTranscript = map.value(QStringLiteral("hasTranscript")).toBool();
    return coverjson::toJson(makeCover(t)).toVariantMap();
}
