#pragma once
// quillbay-inspect subcommands register themselves at start-up:
//   static const RegisterCommand reg{"decode", "decode status|page|tape|transcript FILE", &run};
// run gets the arguments after the subcommand name and returns the exit status.
// A QCoreApplication exists while it runs (use QCoreApplication::exec() to wait for the hub).
#include <QStringList>
#include <functional>
#include <vector>

struct InspectCommand {
    const char *name;
    const char *usage;
    int (*run)(const QStringList &args);
};

std::vector<InspectCommand> &inspectCommands();

struct RegisterCommand {
    RegisterCommand(const char *name, const char *usage, int (*run)(const QStringList &))
    {
        inspectCommands().push_back({name, usage, run});
    }
};

// Reads FILE, or standard input for "-". Returns false (and prints why) when it can't.
bool readInput(const QString &file, QByteArray &out);
// Prints one JSON value as a single line on standard output.
void printJsonLine(const class QJsonValue &value);
