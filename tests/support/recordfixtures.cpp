/*
 * Builds records from variant maps by looking up each key among the properties of the record's
 * meta-object. An unknown key or a value that can't be converted ends the program through qFatal,
 * so a misspelt fixture can't pass unnoticed.
 */
#include "recordfixtures.h"

#include <QMetaProperty>
#include <QQmlEngine>

namespace {
void fill(const QMetaObject &mo, void *record, const QVariantMap &fields)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const int i = mo.indexOfProperty(it.key().toLatin1().constData());
        if (i < 0)
            qFatal("fixture: %s has no field %s", mo.className(), qPrintable(it.key()));
        const QMetaProperty p = mo.property(i);
        QVariant value = it.value();
        if (const QMetaObject *nested = p.metaType().metaObject();
            nested && value.typeId() == QMetaType::QVariantMap) {
            // A nested record is read out as a copy, filled, and written back whole below; fields
            // the map doesn't name keep their values.
            QVariant inner = p.readOnGadget(record);
            fill(*nested, inner.data(), value.toMap());
            value = inner;
        }
        if (!p.writeOnGadget(record, value))
            qFatal("fixture: %s.%s can't be set from %s", mo.className(), p.name(), value.typeName());
    }
}

template <class Record> Record made(QVariantMap fields)
{
    Record r;
    if constexpr (std::is_same_v<Record, VHSCover>) {
        // take() removes the barcode from the map, so fill() doesn't try to set it from a plain
        // list; the bar widths are converted one by one.
        for (const QVariant &b : fields.take(QStringLiteral("barcode")).toList())
            r.barcode.append(b.toLongLong());
    }
    fill(Record::staticMetaObject, &r, fields);
    return r;
}
} // namespace

void RecordFixtures::registerType()
{
    qmlRegisterSingletonType<RecordFixtures>(
        "QuillbayTest", 1, 0, "Records", [](QQmlEngine *, QJSEngine *) { return new RecordFixtures; });
}

VHSCover RecordFixtures::cover(const QVariantMap &m)
{
    return made<VHSCover>(m);
}
Tape RecordFixtures::tape(const QVariantMap &m)
{
    return made<Tape>(m);
}
NewsStatus RecordFixtures::news(const QVariantMap &m)
{
    return made<NewsStatus>(m);
}
TunerStation RecordFixtures::station(const QVariantMap &m)
{
    return made<TunerStation>(m);
}
