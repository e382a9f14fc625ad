/*
 * Exposes the current settings to QML without keeping copies: a getter reads through on each call,
 * so settingsChanged() need only emit changed() for bindings to read again.
 */
#include "app/hubinfo.h"

#include "hub/hubapi.h"
#include "hub/settings.h"

#include <QPointer>

namespace {
// Guarded pointers turn null when an instance is destroyed; settingsChanged() drops those before
// dereferencing the rest.
QList<QPointer<HubInfo>> instances;
} // namespace

HubInfo::HubInfo(QObject *parent) : QObject(parent) { instances.append(this); }

void HubInfo::settingsChanged()
{
    instances.removeAll(nullptr);
    for (const auto &i : instances)
        emit i->changed();
}

QString HubInfo::hostName() const
{
    return HubAPI::baseURL().host();
}

QString HubInfo::caFile() const
{
    return HubSettings::current().caFile;
}

double HubInfo::overscan() const
{
    return HubSettings::current().overscan;
}

bool HubInfo::highContrast() const
{
    return HubSettings::current().highContrast;
}

bool HubInfo::reducedMotion() const
{
    return HubSettings::current().reducedMotion;
}

QString HubInfo::market() const
{
    return HubSettings::current().market;
}

bool HubInfo::marketLock() const
{
    return HubSettings::current().marketLock;
}
