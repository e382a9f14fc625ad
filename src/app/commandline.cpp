// QCommandLineParser used without an application object: Qt's own options (-platform, ...) are
// not taken here; the QT_* environment variables do the same.
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <cstdio>

namespace {

const char kProgram[] = "quillbaytv";

struct Parser {
    QCommandLineParser p;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the version.")};
    QCommandLineOption windowed{QStringLiteral("windowed"),
                                QStringLiteral("A window of this size instead of the full screen."),
                                QStringLiteral("WxH")};
    QCommandLineOption hub{QStringLiteral("hub"),
                           QStringLiteral("The hub's base URL (https; http only for loopback)."),
                           QStringLiteral("URL")};
    QCommandLineOption caFile{QStringLiteral("ca-file"),
                              QStringLiteral("An extra trusted CA certificate for the hub (PEM or DER)."),
                              QStringLiteral("FILE")};
    QCommandLineOption overscan{QStringLiteral("overscan"),
                                QStringLiteral("Keep this percent of the screen clear on each edge, for "
                                               "TVs that crop the picture (0 to 10, default 0)."),
                                QStringLiteral("PERCENT")};
    QCommandLineOption cec{QStringLiteral("cec"), QStringLiteral("Read the TV's remote over HDMI-CEC (default on)."),
                           QStringLiteral("on|off")};
    QCommandLineOption contrast{QStringLiteral("contrast"),
                                QStringLiteral("high: every text at 4.5:1 or more (default normal)."),
                                QStringLiteral("normal|high")};
    QCommandLineOption motion{QStringLiteral("motion"),
                              QStringLiteral("reduced: nothing breathes, slides or crawls (default full)."),
                              QStringLiteral("full|reduced")};
    QCommandLineOption language{QStringLiteral("language"),
                                QStringLiteral("The screens' language: en, es or fr (default: the system's)."),
                                QStringLiteral("LANG")};

    Parser()
    {
        p.setApplicationDescription(QStringLiteral(
            "QuillbayTV, the television of public meetings. Full screen unless --windowed.\n"
            "Settings also come from QUILLBAY_HUB, QUILLBAY_CA_FILE, QUILLBAY_OVERSCAN, QUILLBAY_CEC,\n"
            "QUILLBAY_CONTRAST, QUILLBAY_MOTION, QUILLBAY_LANGUAGE and "
            "quillbay/quillbaytv.conf in $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS (/etc/xdg)."));
        p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        p.addOptions({help, version, windowed, hub, caFile, overscan, cec, contrast, motion, language});
    }

    QString usage() const
    {
        QString text = p.helpText();
        text.replace(QLatin1String("<executable_name>"), QLatin1String(kProgram));
        return text;
    }
};

void usageError(const Parser &parser, const QString &message)
{
    std::fprintf(stderr, "%s: %s\n\n%s", kProgram, qPrintable(message), qPrintable(parser.usage()));
}

} // namespace

QString CommandLine::usage()
{
    return Parser().usage();
}

std::variant<CommandLine, int> CommandLine::parse(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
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
        usageError(parser, QStringLiteral("Unexpected argument '%1'.").arg(parser.p.positionalArguments().first()));
        return 2;
    }

    CommandLine out;
    if (parser.p.isSet(parser.windowed)) {
        const QString value = parser.p.value(parser.windowed);
        static const QRegularExpression re(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
        const auto m = re.match(value);
        if (!m.hasMatch()) {
            usageError(parser, QStringLiteral("--windowed: '%1' is not a size such as 1280x720.").arg(value));
            return 2;
        }
        out.window = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    }
    out.settingsArguments << args.first();
    for (const QCommandLineOption *o : {&parser.hub, &parser.caFile, &parser.overscan, &parser.cec,
                                     &parser.contrast, &parser.motion, &parser.language})
        if (parser.p.isSet(*o))
            out.settingsArguments << QStringLiteral("--") + o->names().first() << parser.p.value(*o);
    return out;
}
