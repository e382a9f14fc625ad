#include "state/qmlrecords.h"
#include "common/textutil.h"

namespace qmlrecords {

QString shown(const QString &s, qsizetype limit)
{
    return textutil::shortened(s, limit);
}

} // namespace qmlrecords

namespace {

constexpr qsizetype kShownSynopsisUnits = 1200;   // a fixed sentence around the body's name

QVariantMap shownCover(QVariantMap m)
{
    for (auto it = m.begin(); it != m.end(); ++it) {
        if (it.value().typeId() != QMetaType::QString)
            continue;
        const QString &v = *static_cast<const QString *>(it.value().constData());
        const qsizetype limit =
            it.key() == QLatin1String("synopsis") ? kShownSynopsisUnits : qmlrecords::kShownUnits;
        if (v.size() > limit)
            it.value() = qmlrecords::shown(v, limit);
    }
    return m;
}

QString text(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

qint64 integer(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QLatin1String(key));
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        // numbers from QML arrive as doubles: whole values in range only
        if (d >= -9.2e18 && d <= 9.2e18 && d == double(qint64(d)))
            return qint64(d);
        return 0;
    }
    default:
        return 0;
    }
}

bool flag(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QLatin1String(key));
    return v.typeId() == QMetaType::Bool && v.toBool();
}

std::optional<QVariantMap> object(const QVariantMap &m, const char *key)
{
    const QVariant v = m.value(QLatin1String(key));
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

} // namespace

namespace qmlrecords {

QVariantMap tape(const Tape &t)
{
    return hubjson::toVariantMap(t);
}

QVariantMap cover(const VHSCover &c)
{
    return shownCover(coverjson::toVariantMap(c));
}

QVariantMap coverOf(const Tape &t)
{
    return shownCover(coverjson::toVariantMap(makeCover(t)));
}

QVariantMap status(const TVStatus &s)
{
    // Read rarely (a status arrives every few seconds at most): the JSON form will do.
    return hubjson::toJson(s).toVariantMap();
}

Tape tapeFrom(const QVariantMap &m)
{
    Tape t;
    t.id = integer(m, "id");
    t.title = text(m, "title");
    const QVariant date = m.value(QStringLiteral("meetingDate"));
    if (date.typeId() == QMetaType::QString)
        t.meetingDate = date.toString();
    const QVariantMap market = object(m, "market").value_or(QVariantMap());
    t.market = TapeMarket{text(market, "slug"), text(market, "name"), text(market, "stateCode"),
                          integer(market, "tapes")};
    if (const auto body = object(m, "body"))
        t.body = TapeBody{text(*body, "slug"), text(*body, "name"), text(*body, "kind")};
    t.streamURLPath = text(m, "streamURLPath");
    t.sizeBytes = integer(m, "sizeBytes");
    t.hasAgenda = flag(m, "hasAgenda");
    t.hasTranscript = flag(m, "hasTranscript");
    t.sourceURL = text(m, "sourceURL");
    t.location = text(m, "location");
    const QVariant docs = m.value(QStringLiteral("documents"));
    if (docs.typeId() == QMetaType::QVariantList) {
        for (const QVariant &d : docs.toList()) {
            const QVariantMap dm = d.toMap();
            t.documents.append(TapeDocument{integer(dm, "id"), text(dm, "kind"), text(dm, "title"),
                                            text(dm, "mimeType"), text(dm, "url")});
        }
    }
    return t;
}

} // namespace qmlrecords
