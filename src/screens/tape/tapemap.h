#pragma once
// Tapes as the screens hold them: maps keyed by field name (hubjson::toJson's form).
#include "hub/records.h"

#include <QVariantMap>

// Reads a tape map back into a Tape. Missing or mistyped fields take their defaults, so a map
// from anywhere (a list record, a search result, a test) gives a usable tape.
Tape tapeFromMap(const QVariantMap &map);
QVariantMap tapeToMap(const Tape &tape);
