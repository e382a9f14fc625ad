// quillbay-inspect: reads hub JSON with the application's own reader, derives covers and
// shelves, and calls a hub with the application's own client, printing JSON.
#include "command.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLoggingCategory>
#include <cstdio>

std::vector<InspectCommand> &inspectCommands()
{
    static std::vector<InspectCommand> commands;
    return commands;
}

bool readInput(const QString &file, QByteArray &out)
{
    QFile f;
    bool opened = file == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly)
                                             : (f.setFileName(file), f.open(QIODevice::ReadOnly));
    if (!opened) {
        std::fprintf(
            stderr, "quillbay-inspect: cannot read %s: %s\n", qPrintable(file), qPrintable(f.errorString()));
        return false;
    }
    out = f.readAll();
    return true;
}

void printJsonLine(const QJsonValue &value)
{
    QByteArray line;
    if (value.isObject())
        line = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        line = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        // QJsonDocument holds only objects and arrays: wrap, then strip the brackets.
        line = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        line = line.mid(1, line.size() - 2);
    }
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

static void usage(FILE *to)
{
    std::fprintf(to, "usage: quillbay-inspect COMMAND ...\n");
    for (const auto &c : inspectCommands())
        std::fprintf(to, "  quillbay-inspect %s\n", c.usage);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillbay-inspect"));
    // A failure is printed as the viewer would read it; the client's log line would repeat it.
    QLoggingCategory::setFilterRules(QStringLiteral("quillbay.hub.warning=false"));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help")) {
        usage(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const auto &c : inspectCommands())
        if (name == QLatin1String(c.name))
            return c.run(args);
    std::fprintf(stderr, "quillbay-inspect: unknown command %s\n", qPrintable(name));
    usage(stderr);
    return 2;
}
