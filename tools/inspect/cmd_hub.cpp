// quillbay-inspect hub ...: one real call through the application's own client.
#include "command.h"
#include "hub/hubapi.h"
#include "hub/settings.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <cstdio>

namespace {

// Splits the command line into settings and a call, installs the settings, then makes that one
// call and prints its outcome. Calls that fetch a record go through await, which spins the event
// loop until the callback has stored an exit status; probe runs its own loop because it yields a
// plain bool, and resolve needs no loop. Bad usage returns 2, while a settings error, a failed
// fetch or a path that does not resolve returns 1.
const char *kUsage
    = "hub [--hub URL] [--ca-file FILE] status | tapes [--market M] [--query Q] [--page N] [--per-page N]"
      " | tape ID | transcript ID | probe PATH | resolve PATH";

int usageError(const QString &why)
{
    std::fprintf(stderr, "quillbay-inspect hub: %s\nusage: quillbay-inspect %s\n", qPrintable(why), kUsage);
    return 2;
}

// The whole text must be a number that fits 64 bits: "12x" fails and leaves out at 0, overwriting
// any default, so callers must check the result before using it.
bool parseInt(const QString &text, qint64 &out)
{
    bool ok = false;
    out = text.toLongLong(&ok);
    return ok;
}

// Runs the event loop until the call's callback has printed and set the exit status.
template <class T> int await(const std::function<HubCall(QObject *, HubAPI::Done<T>)> &call)
{
    // The callback writes to this local by reference, so the frame must outlive the call; exec()
    // below keeps it alive until the callback asks the loop to exit. Starting at 1 means that a
    // loop ended in another way counts as failure.
    int status = 1;
    QObject context;
    call(&context, [&status](HubResult<T> r) {
        if (r.ok()) {
            printJsonLine(hubjson::toJson(r.value()));
            status = 0;
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(r.error().message()));
            status = 1;
        }
        QCoreApplication::exit(status);
    });
    QCoreApplication::exec();
    return status;
}

int run(const QStringList &all)
{
    // --hub and --ca-file may stand before or after the call; everything else is the call.
    QStringList args, settingArgs;
    // Sorts the arguments in one pass, consuming an option together with its value. For "tapes
    // --query --hub", the second step moves both "--query" and "--hub" to args, so "--hub" becomes
    // the search text and settingArgs stays empty.
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString &a = all[i];
        const bool setting = a == QLatin1String("--hub") || a == QLatin1String("--ca-file");
        if (setting || a.startsWith(QLatin1String("--hub=")) || a.startsWith(QLatin1String("--ca-file="))) {
            settingArgs << a;
            // The "--hub=URL" form carries its value and is passed on whole; the bare form must
            // take the next argument too, or the URL would be mistaken for the call.
            if (setting) {
                if (i + 1 >= all.size())
                    return usageError(a + QStringLiteral(" needs a value"));
                settingArgs << all[++i];
            }
            continue;
        }
        args << a;
        // an option's value is never taken for a setting (a query may well read "--hub")
        if ((a == QLatin1String("--market") || a == QLatin1String("--query") || a == QLatin1String("--page")
                || a == QLatin1String("--per-page"))
            && i + 1 < all.size())
            args << all[++i];
    }
    if (args.isEmpty())
        return usageError(QStringLiteral("missing call"));

    auto loaded = Settings::load(Settings::commandLineIn(settingArgs));
    if (auto *err = std::get_if<SettingError>(&loaded)) {
        std::fprintf(stderr, "%s\n", qPrintable(err->message));
        return 1;
    }
    // Installed before HubAPI::shared() is fetched below, so the chosen hub and CA file are
    // current by the time a call starts.
    Settings::setCurrent(std::get<Settings>(loaded));

    const QString call = args.takeFirst();
    HubAPI &hub = HubAPI::shared();

    if (call == QLatin1String("status")) {
        if (!args.isEmpty())
            return usageError(QStringLiteral("status takes no arguments"));
        return await<TVStatus>([&](QObject *c, HubAPI::Done<TVStatus> d) { return hub.fetchStatus(c, d); });
    }
    if (call == QLatin1String("tapes")) {
        std::optional<QString> market, query;
        qint64 page = 1, perPage = 200;
        // Options are taken in pairs and a repeated one overwrites the earlier value: "--page 2
        // --page 3" asks for page 3. An absent market or query stays nullopt, distinct from one
        // given as an empty string.
        while (!args.isEmpty()) {
            const QString opt = args.takeFirst();
            if (args.isEmpty())
                return usageError(opt + QStringLiteral(" needs a value"));
            const QString value = args.takeFirst();
            if (opt == QLatin1String("--market"))
                market = value;
            else if (opt == QLatin1String("--query"))
                query = value;
            else if (opt == QLatin1String("--page")) {
                if (!parseInt(value, page))
                    return usageError(QStringLiteral("--page needs an integer"));
            } else if (opt == QLatin1String("--per-page")) {
                if (!parseInt(value, perPage))
                    return usageError(QStringLiteral("--per-page needs an integer"));
            } else
                return usageError(QStringLiteral("unknown option ") + opt);
        }
        return await<TapePage>([&](QObject *c, HubAPI::Done<TapePage> d) {
            return hub.fetchTapes(c, market, query, page, perPage, d);
        });
    }
    if (call == QLatin1String("tape") || call == QLatin1String("transcript")) {
        qint64 id = 0;
        // The size test comes first because first() needs a non-empty list.
        if (args.size() != 1 || !parseInt(args.first(), id))
            return usageError(call + QStringLiteral(" needs one integer ID"));
        if (call == QLatin1String("tape"))
            return await<Tape>([&](QObject *c, HubAPI::Done<Tape> d) { return hub.fetchTape(c, id, d); });
        return await<TranscriptResult>(
            [&](QObject *c, HubAPI::Done<TranscriptResult> d) { return hub.fetchTranscript(c, id, d); });
    }
    if (call == QLatin1String("probe")) {
        if (args.size() != 1)
            return usageError(QStringLiteral("probe needs one PATH"));
        QObject context;
        bool answer = false;
        hub.probe(&context, args.first(), [&answer](bool ok) {
            answer = ok;
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        // A false answer is a result, not a failure: it is printed and the status is still 0.
        printJsonLine(QJsonValue(answer));
        return 0;
    }
    if (call == QLatin1String("resolve")) {
        if (args.size() != 1)
            return usageError(QStringLiteral("resolve needs one PATH"));
        const std::optional<QUrl> url = HubAPI::resolve(args.first());
        // Scripts get no message here, just status 1 and empty output.
        if (!url)
            return 1;
        std::printf("%s\n", url->toString(QUrl::FullyEncoded).toUtf8().constData());
        return 0;
    }
    return usageError(QStringLiteral("unknown call ") + call);
}

const RegisterCommand reg{"hub", kUsage, &run};

} // namespace
