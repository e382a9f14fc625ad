#pragma once
// quillbaytv's command line, read before the application object exists, so that --help and
// --version work without a display:
//   quillbaytv [--windowed WxH] [--hub URL] [--SETTING VALUE] ...
// with the options of commandline_options.h (the manual page's too).
// --help and --version print to standard output (exit 0); an unknown option or a malformed
// value prints what is wrong and the usage to standard error (exit 2).
#include "hub/settings.h"

#include <QSize>
#include <QString>
#include <variant>

struct CommandLine {
    QSize window; // empty: full screen
    Settings::CommandLine settings; // the settings' options given, for Settings::load

    // Parsed options, or the exit code once help, the version or an error has been printed.
    static std::variant<CommandLine, int> parse(int argc, char **argv);
    // The usage text, for an error Settings::load finds in a value given on the command line.
    static QString usage();
};
