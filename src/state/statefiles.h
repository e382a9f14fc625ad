#pragma once
// Where the application keeps its state (not configuration): the resume positions live in
// $XDG_STATE_HOME/quillbay/resume.ini ($HOME/.local/state when unset). A file left at the old
// place, $XDG_CONFIG_HOME/quillbay/resume.ini, is moved there once, on the first start that
// finds no file at the new place.
#include <QString>

namespace statefiles {
// The resume file's path, after carrying an old file over. Never fails: when the move can't be
// made, the old file stays in use where it is.
QString resumeFile();
} // namespace statefiles
