// Deadlines for the Qt Test waits (QTRY_*): how long a wait may take before the case fails,
// never how long it should take. Qt's own 5 s is a busy two-core machine's ordinary pause, so
// every QTRY_ in a file that includes this waits up to a minute; a correct program meets its
// condition long before, and a wrong one fails a little later.
#pragma once
#include <QTest>

namespace deadlines {
constexpr int kWaitMs = 60000;
}

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, deadlines::kWaitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression)                                                                \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, deadlines::kWaitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, deadlines::kWaitMs)
