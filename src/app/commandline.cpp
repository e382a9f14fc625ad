// QCommandLineParser used without an application object: Qt's own options (-platform, ...) are
// not taken here; the QT_* environment variables do the same. The options are those of
// commandline_options.h; the value of every setting among them goes to Settings::load as given,
// which checks it beside the same setting's other sources.
#include "app/commandline.h"
#include "app/applog.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <cstdio>

namespace {

const char kProgram[] = "quillbaytv";

// One row of the table. A field that does not apply is an empty string, never null, so isSetting()
// can look at the first character without a check.
struct Option {
    const char *name, *value, *environment, *key, *help;
};

// The one table (commandline_options.h), also the manual page's.
constexpr Option kOptions[] = {
#define QUILLBAY_OPTION(name, value, environment, key, help) {name, value, environment, key, help},
#include "app/commandline_options.h"
#undef QUILLBAY_OPTION
};

// "hub" names QUILLBAY_HUB and is a setting; "windowed" has an empty environment field and is
// handled in parse() itself.
bool isSetting(const Option &o)
{
    return *o.environment != '\0';
}

// Qt's parser filled from kOptions. Index i means the same option in options and in kOptions;
// option() and the settings loop in parse() rely on that, so nothing else may be appended to the
// list.
struct Parser {
    QCommandLineParser p;
    QCommandLineOption help{
        {QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")};
    QCommandLineOption version{
        {QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the version.")};
    QList<QCommandLineOption> options; // kOptions, in order

    Parser()
    {
        QStringList environment;
        for (const Option &o : kOptions) {
            options.append(QCommandLineOption(
                QString::fromLatin1(o.name), QString::fromUtf8(o.help), QString::fromLatin1(o.value)));
            if (isSetting(o))
                environment << QString::fromLatin1(o.environment);
        }
        // The variables four to a line.
        QString variables;
        // A break comes before each index divisible by 4 except 0: eleven names make lines of
        // four, four and three.
        for (qsizetype i = 0; i < environment.size(); ++i)
            variables += (i == 0         ? QString()
                                 : i % 4 ? QStringLiteral(", ")
                                         : QStringLiteral(",\n  "))
                + environment[i];
        p.setApplicationDescription(QStringLiteral(
            "QuillbayTV, the television of public meetings. Full screen unless --windowed.\n"
            "Ctrl+Q quits, except in the kiosk session. Settings also come from the environment:\n"
            "  %1\n"
            "and from quillbay/quillbaytv.conf in $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS (/etc/xdg).")
                                        .arg(variables));
        // With this mode -windowed is read as --windowed, not as a row of one-letter options.
        p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        p.addOptions({help, version});
        p.addOptions(options);
    }

    // The name must be in the table, since running off the end is undefined behaviour. The
    // reference points into options and lives no longer than this Parser.
    const QCommandLineOption &option(const char *name) const
    {
        for (qsizetype i = 0; i < options.size(); ++i)
            if (qstrcmp(kOptions[i].name, name) == 0)
                return options[i];
        Q_UNREACHABLE();
    }

    QString usage() const
    {
        QString text = p.helpText();
        // Without an application object Qt has no program name to show and prints this
        // placeholder.
        text.replace(QLatin1String("<executable_name>"), QLatin1String(kProgram));
        return text;
    }
};

// The message goes through applog and so carries a priority when the journal is in use; the usage
// text follows without one.
void usageError(const Parser &parser, const QString &message)
{
    applog::error(message);
    std::fprintf(stderr, "\n%s", qPrintable(parser.usage()));
}

} // namespace

QString CommandLine::usage()
{
    return Parser().usage();
}

// The first thing that settles the outcome wins: a parse error, help, version, a stray argument,
// then a malformed window size. So --help beside an unknown option exits with 2, while --help
// beside a bad --windowed value exits with 0.
std::variant<CommandLine, int> CommandLine::parse(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Qt's parser takes the first element as the program's name, so the list must not be empty
    // even when argc is 0.
    if (args.isEmpty())
        args << QString::fromLatin1(kProgram);

    Parser parser;
    if (!parser.p.parse(args)) {
        usageError(parser, parser.p.errorText());
        return 2;
    }
    if (parser.p.isSet(parser.help)) {
        std::fputs(qPrintable(parser.usage()), stdout);
        return 0;
    }
    if (parser.p.isSet(parser.version)) {
        std::printf("%s %s\n", kProgram, QUILLBAY_VERSION);
        return 0;
    }
    if (!parser.p.positionalArguments().isEmpty()) {
        usageError(
            parser, QStringLiteral("Unexpected argument '%1'.").arg(parser.p.positionalArguments().first()));
        return 2;
    }

    CommandLine out;
    const QCommandLineOption &windowed = parser.option("windowed");
    if (parser.p.isSet(windowed)) {
        const QString value = parser.p.value(windowed);
        // Two to five digits on each side: "1280x720" gives 1280 and 720, while "9x720" and
        // "1280X720" are refused. Five digits also keep toInt() within range.
        static const QRegularExpression re(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
        const auto m = re.match(value);
        if (!m.hasMatch()) {
            usageError(parser, QStringLiteral("--windowed: '%1' is not a size such as 1280x720.").arg(value));
            return 2;
        }
        out.window = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    }
    for (qsizetype i = 0; i < parser.options.size(); ++i) {
        const QCommandLineOption &o = parser.options[i];
        // Only options really given are inserted, keyed by name without dashes, so that an absent
        // one is not mistaken for an empty value. Of an option given twice, value() returns the
        // last.
        if (isSetting(kOptions[i]) && parser.p.isSet(o))
            out.settings.insert(o.names().first(), parser.p.value(o));
    }
    return out;
}
