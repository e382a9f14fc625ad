/*
 * Converts between a Tape and the keyed map that the screens hold. Reading goes through small
 * helpers that check a variant's stored type before taking its value, so the string "7" is not
 * accepted as a number and a wrong type yields the helper's empty value. Writing goes through
 * hubjson's JSON object, so its keys must stay the ones read here.
 */
#include "screens/tape/tapemap.h"

#include <QJsonObject>

namespace {

QString text(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

qint64 integer(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QLatin1String(key));
    bool ok = false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    // The range test comes before the cast, because converting a double outside qint64 is
    // undefined; NaN fails it too. 42.0 gives 42, while 42.5 gives 0.
    case QMetaType::Double: {
        const double d = v.toDouble();
        // doubles from QML: whole values in range only
        if (d >= -9.2e18 && d <= 9.2e18 && d == double(qint64(d)))
            return qint64(d);
        return 0;
    }
    default:
        (void)ok;
        return 0;
    }
}

bool flag(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::Bool && v.toBool();
}

QVariantMap object(const QVariantMap &m, const char *key, bool *present = nullptr)
{
    const QVariant v = m.value(QLatin1String(key));
    const bool is = v.typeId() == QMetaType::QVariantMap;
    if (present)
        *present = is;
    return is ? v.toMap() : QVariantMap();
}

} // namespace

Tape tapeFromMap(const QVariantMap &m)
{
    Tape t;
    t.id = integer(m, "id");
    t.title = text(m, "title");
    // Assigned only for a string, so a missing or mistyped date leaves the field as Tape made it.
    const QVariant date = m.value(QStringLiteral("meetingDate"));
    if (date.typeId() == QMetaType::QString)
        t.meetingDate = date.toString();
    const QVariantMap market = object(m, "market");
    t.market = TapeMarket{text(market, "slug"), text(market, "name"), text(market, "stateCode"),
                          integer(market, "tapes")};
    // Tells an absent body from an empty map: the latter still sets a TapeBody, with empty texts.
    bool hasBody = false;
    const QVariantMap body = object(m, "body", &hasBody);
    if (hasBody)
        t.body = TapeBody{text(body, "slug"), text(body, "name"), text(body, "kind")};
    t.streamURLPath = text(m, "streamURLPath");
    t.sizeBytes = integer(m, "sizeBytes");
    t.hasAgenda = flag(m, "hasAgenda");
    t.hasTranscript = flag(m, "hasTranscript");
    t.sourceURL = text(m, "sourceURL");
    t.location = text(m, "location");
    const QVariant docs = m.value(QStringLiteral("documents"));
    if (docs.typeId() == QMetaType::QVariantList) {
        for (const QVariant &d : docs.toList()) {
            // An entry that cannot become a map reads as an empty one and still adds a document,
            // with id 0 and empty texts.
            const QVariantMap dm = d.toMap();
            t.documents.append(TapeDocument{integer(dm, "id"), text(dm, "kind"), text(dm, "title"),
                                            text(dm, "mimeType"), text(dm, "url")});
        }
    }
    return t;
}

QVariantMap tapeToMap(const Tape &tape)
{
    return hubjson::toJson(tape).toVariantMap();
}
