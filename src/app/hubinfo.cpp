#include "app/hubinfo.h"

#include "hub/hubapi.h"

QString HubInfo::hostName() const
{
    return HubAPI::baseURL().host();
}
