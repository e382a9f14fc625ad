#include "screens/tape/quick/taperecord.h"

#include "covers/cover.h"
#include "hub/hubapi.h"
#include "screens/tape/tapefacts.h"
#include "screens/tape/tapemap.h"

TapeRecord::TapeRecord(QObject *parent) : QObject(parent)
{
    update();
}

void TapeRecord::setTape(const QVariantMap &map)
{
    if (map == tapeMap_)
        return;
    tapeMap_ = map;
    tape_ = tapeFromMap(map);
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
            detailMap_ = tapeToMap(*detail_);
        } else {
            detail_.reset();
            detailMap_.clear();
        }
        update();
    });
}

void TapeRecord::update()
{
    cover_ = coverjson::toJson(makeCover(shownTape())).toVariantMap();
    emit shownChanged();
}
