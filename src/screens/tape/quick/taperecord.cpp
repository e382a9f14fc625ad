/*
 * Shows the list record until fetch() brings a full one; both paths end in update().
 */
#include "screens/tape/quick/taperecord.h"

#include "hub/hubapi.h"
#include "screens/tape/tapetexts.h"
#include "state/qmlrecords.h"

TapeRecord::TapeRecord(QObject *parent) : QObject(parent)
{
    update();
}

void TapeRecord::setTape(const Tape &tape)
{
    if (sameRecord(tape, tape_))
        return;
    tape_ = tape;
    emit tapeChanged();
    if (!detail_)
        update();
}

QString TapeRecord::sizeText() const
{
    return tapeSizeText(shown().sizeBytes);
}

QString TapeRecord::documentsText() const
{
    return ::documentsText(shown().documents);
}

void TapeRecord::fetch()
{
    HubAPI::shared().fetchTape(this, tape_.id, [this](HubResult<Tape> r) {
        if (r.ok())
            detail_ = r.value();
        else
            detail_.reset();
        update();
    });
}

void TapeRecord::update()
{
    // The cover is stored before the signal, so bindings that read it on shownChanged get the one
    // matching shown().
    cover_ = qmlrecords::shownCoverOf(shown());
    emit shownChanged();
}
