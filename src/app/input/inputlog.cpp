#include "app/input/inputlog.h"

Q_LOGGING_CATEGORY(lcInput, "quillbay.input", QtInfoMsg)
