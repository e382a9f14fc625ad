#pragma once
// The player's log category, "quillbay.player". Its debug lines (mpv handles alive, first
// picture, start, pause, seek, reports) are what tests read from outside; they are on when
// QUILLBAY_PLAYER_DEBUG is 1 or more (read once, at first use; QT_LOGGING_RULES still wins).
// libmpv's own messages arrive here at their level; QUILLBAY_PLAYER_DEBUG=2 asks for its
// verbose ones too.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlayer)

namespace PlayerLog {
// QUILLBAY_PLAYER_DEBUG as a number, 0 when unset.
int level();
} // namespace PlayerLog
