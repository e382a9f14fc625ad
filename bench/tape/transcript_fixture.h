#pragma once
#include <QString>

// A meeting transcript of about `bytes` UTF-8 bytes: speaker turns of 30-160 characters per line,
// blank lines between turns, some curly quotes, dashes and accented names, CR LF here and there.
QString benchTranscript(qsizetype bytes = 2 * 1024 * 1024);
