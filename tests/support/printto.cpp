/*
 * Writes the text as UTF-8 between double quotes, escaping nothing inside it.
 */
#include "support/printto.h"

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
