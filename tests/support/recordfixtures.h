#pragma once
// Records for the component tests, written as JS objects: Records.cover({title: "..."}) in
// module QuillbayTest (register() before loading QML). Each key sets the field of that name, a
// nested object the nested record; a key the record doesn't have fails the test at once.
#include "covers/cover.h"
#include "hub/records.h"
#include "screens/news/tunerstations.h"

#include <QObject>
#include <QVariantMap>

class RecordFixtures : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static void registerType();

    // An empty cover but for the keys given (barcode: a list of bar widths).
    Q_INVOKABLE static VHSCover cover(const QVariantMap &);
    Q_INVOKABLE static Tape tape(const QVariantMap &);
    Q_INVOKABLE static NewsStatus news(const QVariantMap &);
    Q_INVOKABLE static TunerStation station(const QVariantMap &);
};
