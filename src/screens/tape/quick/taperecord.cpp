#include "screens/tape/quick/taperecord.h"

#include "hub/hubapi.h"
#include "screens/tape/tapetexts.h"
#include "state/qmlrecords.h"

TapeRecord::TapeRecord(QObject *parent) : QObject(parent)
{
    update();
}

void TapeRecord::setTape(const QVariantMap &map)
{
    if (map == tapeMap_)
        return;
    tapeMap_ = map;
    tape_ = qmlrecords::tapeFrom(map);
    emit tapeChanged();
    if (!detail_)
        update();
}

QVariantMap TapeRecord::shown() const
{
    return detail_ ? detailMap_ : tapeMap_;
}

QString TapeRecord::sizeText() const
{
    return tapeSizeText(shownTape().sizeBytes);
}

QString TapeRecord::documentsText() const
{
    return ::documentsText(shownTape().documents);
}

void TapeRecord::fetch()
{
    HubAPI::shared().fetchTape(this, tape_.id, [this](HubResult<Tape> r) {
        if (r.ok()) {
            detail_ = r.value();
            detailMap_ = qmlrecords::tape(*detail_);
        } else {
            detail_.reset();
            detailMap_.clear();
        }
        update();
    });
}

void TapeRecord::update()
{
    cover_ = qmlrecords::coverOf(shownTape());
    emit shownChanged();
}
