#include "app/hubinfo.h"

#include "hub/hubapi.h"
#include "hub/settings.h"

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
