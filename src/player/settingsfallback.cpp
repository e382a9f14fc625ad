// Stand-in until the settings code is on main; the real definition overrides this one.
#include "hub/settings.h"

__attribute__((weak)) HubSettings HubSettings::current()
{
    HubSettings s;
    s.caFile = qEnvironmentVariable("QUILLBAY_CA_FILE");
    return s;
}
