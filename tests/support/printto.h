#pragma once
// GoogleTest shows QStrings (and containers of them) as quoted text in failure messages.
#include <QString>
#include <ostream>

void PrintTo(const QString &s, std::ostream *os);
