#include "player/playerlog.h"

int PlayerLog::level()
{
    static const int value = qEnvironmentVariableIntValue("QUILLBAY_PLAYER_DEBUG");
    return value;
}

// The default level is taken once, when the category is first used; the registry keeps it
// through later rule changes.
Q_LOGGING_CATEGORY(lcPlayer, "quillbay.player", PlayerLog::level() > 0 ? QtDebugMsg : QtWarningMsg)
