/*
 * The getters read the current settings afresh on each call, so the objects hold no copies that
 * could go stale. Constructors register their instance in a list, and settingsinfo::changed()
 * walks both lists to emit the signals that make QML bindings read again.
 */
#include "app/settingsinfo.h"

#include "hub/hubapi.h"
#include "hub/settings.h"

#include <QPointer>

namespace {
QList<QPointer<HubInfo>> hubInfos;
QList<QPointer<ViewerInfo>> viewerInfos;
} // namespace

void settingsinfo::changed()
{
    // Destroyed instances leave null pointers behind; they go first, because the loops below
    // dereference without checking.
    hubInfos.removeAll(nullptr);
    viewerInfos.removeAll(nullptr);
    for (const auto &i : hubInfos)
        emit i->changed();
    for (const auto &i : viewerInfos)
        emit i->changed();
}

HubInfo::HubInfo(QObject *parent) : QObject(parent)
{
    hubInfos.append(this);
}

QString HubInfo::hostName() const
{
    return HubAPI::baseURL().host();
}

QString HubInfo::caFile() const
{
    return Settings::current().hub.caFile;
}

QString HubInfo::market() const
{
    return Settings::current().hub.market;
}

bool HubInfo::marketLock() const
{
    return Settings::current().hub.marketLock;
}

ViewerInfo::ViewerInfo(QObject *parent) : QObject(parent)
{
    viewerInfos.append(this);
}

double ViewerInfo::overscan() const
{
    return Settings::current().viewer.overscan;
}

bool ViewerInfo::highContrast() const
{
    return Settings::current().viewer.highContrast;
}

bool ViewerInfo::reducedMotion() const
{
    return Settings::current().viewer.reducedMotion;
}
