// quillbay-hub: the demo hub. Serves a made-up catalogue, transcripts, tape streams and a live
// news tower, plus a control endpoint on loopback for tests; with --library, a folder of
// recordings instead (libraryhub.h). First stdout line: the base URL.
#include "advertise.h"
#include "libraryhub.h"
#include "routes.h"
#include "tlscert.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <httplib.h>
#include <iostream>
#include <memory>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Printed by --help on stdout, and by die on stderr after an unknown option or a missing value.
// The defaults in the text are written by hand, so a change to those in main or LibraryOptions has
// to be made here too.
const char usage[]
    = "usage: quillbay-hub [--port N] [--host ADDR] [--tls] [--tls-dir DIR] [--tls-name NAME]\n"
      "                    [--media DIR] [--schedule ON,OFF] [--catalogue FILE] [--scale N]\n"
      "                    [--no-media-script] [--tls-cert FILE --tls-key FILE]\n"
      "                    [--advertise [--advertise-name NAME]]\n"
      "       quillbay-hub --library DIR [--media DIR] [--media-url URL] [--jobs N] [--prepare]\n"
      "                    [--port N] [--host ADDR] [--tls | --tls-cert FILE --tls-key FILE]\n"
      "  --port N        port to listen on (default 8742; 0 picks a free one)\n"
      "  --host ADDR     address to listen on (default 127.0.0.1; 0.0.0.0 or :: for every one)\n"
      "  --tls           serve https with a private CA made into --tls-dir (printed on stdout)\n"
      "  --tls-name NAME a certificate for NAME only (signed by the same CA): a wrong-host certificate\n"
      "  --tls-dir DIR   where the CA and certificate live (default $XDG_CACHE_HOME/quillbay/tls)\n"
      "  --tls-cert FILE, --tls-key FILE  serve https with this certificate (PEM, chain included) and key\n"
      "  --media DIR     the media cache (default $QUILLBAY_MEDIA, else $XDG_CACHE_HOME/quillbay/media)\n"
      "  --schedule ON,OFF  seconds on air and dark, in turn, from start-up (default 180,120)\n"
      "  --catalogue F   serve this catalogue JSON instead of the built-in one\n"
      "  --scale N       the catalogue's first market with N tapes (made up alike each time)\n"
      "  --no-media-script  do not start scripts/make-media.sh when the media cache is empty\n"
      "  --library DIR   serve the recordings in DIR (sub-folders are markets, theirs bodies)\n"
      "                  instead of the demo catalogue; streams go into --media (default\n"
      "                  $XDG_CACHE_HOME/quillbay/library)\n"
      "  --media-url URL where a web server in front serves the media cache (streams point there)\n"
      "  --jobs N        ffmpeg runs making streams at once (default 2)\n"
      "  --prepare       make every stream not made yet, then exit (no serving)\n"
      "  --advertise     announce the hub on the local network over DNS-SD (_quillbay._tcp, through\n"
      "                  the Avahi daemon); needs a --host other than loopback\n"
      "  --advertise-name NAME  the name it is announced by (default \"Quillbay demo hub\")\n";

// A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_CACHE_HOME the
// result is /home/u/.cache, and with neither it is /tmp/.cache.
std::string cacheHome()
{
    if (const char *x = getenv("XDG_CACHE_HOME"); x && *x)
        return x;
    const char *home = getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.cache";
}

// Ends the process with status 2, which keeps set-up errors apart from the 1 that --prepare
// returns when some streams failed. It doesn't return, so callers carry on as if the check had
// passed. std::exit doesn't destroy the callers' local objects.
[[noreturn]] void die(const std::string &message)
{
    std::cerr << "quillbay-hub: " << message << "\n";
    std::exit(2);
}

struct Listening {
    std::unique_ptr<httplib::Server> server;
    std::string caFile; // the private CA's, with --tls
    std::string baseUrl;
    int port = 0; // the one bound (--port 0 picks it)
};

// The server, https with the private CA (--tls) or the operator's certificate, bound to host:port.
Listening listen(bool tls, const std::string &tlsDir, const std::string &tlsName, const std::string &tlsCert,
    const std::string &tlsKey, const std::string &host, int port)
{
    Listening l;
    if (tls) {
        try {
            // Making or reading the certificate files reports failure by throwing, which ends in
            // the same one-line message as the other set-up errors.
            const TlsFiles files = ensureTlsFiles(tlsDir, tlsName);
            l.caFile = files.caFile;
            l.server = std::make_unique<httplib::SSLServer>(files.certFile.c_str(), files.keyFile.c_str());
        } catch (const std::exception &e) {
            die(e.what());
        }
    } else if (!tlsCert.empty()) {
        l.server = std::make_unique<httplib::SSLServer>(tlsCert.c_str(), tlsKey.c_str());
        // The constructor doesn't throw on a bad certificate or key but leaves the server invalid.
        // This check comes before the general one below so that the message can name both files.
        if (!l.server->is_valid())
            die("cannot use the certificate " + tlsCert + " with the key " + tlsKey);
    } else {
        l.server = std::make_unique<httplib::Server>();
    }
    if (!l.server->is_valid())
        die("cannot set up the server");
    // Held and trickled answers each keep a thread; leave room for the ordinary ones.
    l.server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    l.server->set_keep_alive_max_count(1000);
    l.server->set_tcp_nodelay(true); // small answers go out at once, not after a delayed ACK
    l.server->set_payload_max_length(16 * 1024 * 1024);
    // The two bind calls report differently, one with the port or -1 and the other with a bool;
    // both become a port number here, or -1. Binding is kept apart from listening so that the real
    // port is known, and can be printed, before the first request is handled.
    const int bound
        = port == 0 ? l.server->bind_to_any_port(host) : (l.server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0)
        die("cannot listen on " + host + ":" + std::to_string(port));
    const bool wildcard = host == "0.0.0.0" || host == "::";
    const std::string shownHost = wildcard    ? "127.0.0.1"
        : host.find(':') != std::string::npos ? "[" + host + "]"
                                              : host;
    const bool https = tls || !tlsCert.empty();
    l.baseUrl = std::string(https ? "https://" : "http://") + shownHost + ":" + std::to_string(bound);
    l.port = bound;
    return l;
}

// Waits for SIGINT or SIGTERM on a thread of its own, then runs stop.
void stopOnSignal(sigset_t mask, std::function<void()> stop)
{
    // sigwait needs the signals in mask to be blocked in every thread, which main sees to. Because
    // stop runs on an ordinary thread and not in a signal handler, it may take locks and allocate.
    // The thread takes one signal and ends. It is detached, so what stop refers to must still
    // exist when the signal comes.
    std::thread([mask, stop = std::move(stop)] {
        int sig = 0;
        sigwait(&mask, &sig);
        stop();
    }).detach();
}

// --library: the folder's hub, or its streams made ahead with --prepare.
int serveLibrary(LibraryOptions options, bool prepare, const sigset_t &stopSignals,
    const std::function<Listening()> &listenNow, bool tls)
{
    // Declared ahead of the server below, so it is destroyed after it: the route handlers refer to
    // the hub's parts. Creating it first also reports an unusable folder before a port is taken.
    std::unique_ptr<LibraryHub> hub;
    try {
        hub = std::make_unique<LibraryHub>(options);
    } catch (const std::exception &e) {
        die(e.what());
    }
    // Preparing binds no port and prints no URL. A signal interrupts the work, and the exit status
    // is still the one prepare() returns.
    if (prepare) {
        stopOnSignal(stopSignals, [&hub] { hub->interrupt(); });
        return hub->prepare();
    }
    Listening l = listenNow();
    hub->registerRoutes(*l.server);
    // The endl flushes, so a program that started the hub through a pipe can read the address at
    // once. The URL has to stay the first line, with the CA file after it.
    std::cout << l.baseUrl << std::endl;
    if (tls)
        std::cout << "ca-file " << l.caFile << std::endl;
    hub->startIndexing(); // serving from the first moment, the catalogue growing as it is indexed
    stopOnSignal(stopSignals, [&hub, &l] {
        // The interrupt doesn't wait, so the server is told to stop right after it. That makes
        // listen_after_bind below return, and the hub's destructor then does the waiting.
        hub->interrupt();
        l.server->stop();
    });
    l.server->listen_after_bind();
    return 0; // the hub waits for its threads as it goes
}

} // namespace

int main(int argc, char **argv)
{
    int port = 8742;
    std::string host = "127.0.0.1";
    bool tls = false;
    bool advertised = false;
    std::string advertiseName = "Quillbay demo hub";
    std::string tlsName;
    bool mediaScript = true;
    std::string tlsDir = cacheHome() + "/quillbay/tls";
    const char *envMedia = getenv("QUILLBAY_MEDIA");
    // The environment variable is only a default: --media replaces it, and a library hub doesn't
    // use it at all.
    std::string mediaDir = envMedia && *envMedia ? envMedia : cacheHome() + "/quillbay/media";
    std::string cataloguePath;
    long long scale = 0;
    std::optional<std::pair<int64_t, int64_t>> schedule;
    std::string tlsCert, tlsKey;
    LibraryOptions library;
    bool mediaGiven = false;
    bool prepare = false;
    std::vector<std::string> demoOnly; // options that mean nothing to a library hub

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't read the value as an
        // option. The value is returned as it stands, even when empty, and options that can't work
        // with an empty one check for that themselves.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                die(a + " needs a value\n" + usage);
            return argv[++i];
        };
        if (a == "--port") {
            const std::string v = value();
            char *end = nullptr;
            const long p = strtol(v.c_str(), &end, 10);
            // *end is non-zero when something follows the digits, as in "80x". An empty value
            // needs its own test, because there end already points at the terminating zero. A
            // number too large for long comes back as the largest long and fails the range test.
            if (v.empty() || *end || p < 0 || p > 65535)
                die("--port takes 0 to 65535");
            port = int(p);
        } else if (a == "--host") {
            host = value();
        } else if (a == "--tls") {
            tls = true;
        } else if (a == "--tls-name") {
            tlsName = value();
            if (tlsName.empty())
                die("--tls-name needs a host name");
        } else if (a == "--tls-dir") {
            tlsDir = value();
        } else if (a == "--tls-cert") {
            tlsCert = value();
        } else if (a == "--tls-key") {
            tlsKey = value();
        } else if (a == "--media") {
            mediaDir = value();
            mediaGiven = true;
        } else if (a == "--catalogue") {
            // Only noted here and judged after the loop, so --scale before --library is refused
            // just as it is after it.
            demoOnly.push_back(a);
            cataloguePath = value();
        } else if (a == "--scale") {
            demoOnly.push_back(a);
            const std::string v = value();
            char *end = nullptr;
            scale = strtoll(v.c_str(), &end, 10);
            // strtoll gives the largest value on overflow, so such a number is over the limit too.
            // Since 0 is refused, a scale of 0 further down can mean that the option wasn't given.
            if (v.empty() || *end || scale < 1 || scale > 1'000'000)
                die("--scale takes 1 to 1000000 tapes");
        } else if (a == "--schedule") {
            demoOnly.push_back(a);
            const std::string v = value();
            long long on = -1, off = -1;
            char tail = 0;
            // The extra %c catches trailing text: "180,120" converts two items and passes,
            // "180,120s" converts three and "180" only one, and both are refused. Zero is allowed
            // for either part.
            if (sscanf(v.c_str(), "%lld,%lld%c", &on, &off, &tail) != 2 || on < 0 || off < 0)
                die("--schedule takes ON,OFF in seconds, for example 180,120");
            schedule = {on, off};
        } else if (a == "--advertise") {
            advertised = true;
        } else if (a == "--advertise-name") {
            advertiseName = value();
        } else if (a == "--no-media-script") {
            demoOnly.push_back(a);
            mediaScript = false;
        } else if (a == "--library") {
            library.root = value();
            if (library.root.empty())
                die("--library needs a folder");
        } else if (a == "--media-url") {
            library.mediaUrl = value();
            // rfind with position 0 can match only at the start, which makes it a test for the
            // prefix.
            if (library.mediaUrl.rfind("http://", 0) != 0 && library.mediaUrl.rfind("https://", 0) != 0)
                die("--media-url takes an http:// or https:// address");
        } else if (a == "--jobs") {
            const std::string v = value();
            char *end = nullptr;
            const long n = strtol(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 1 || n > 64)
                die("--jobs takes 1 to 64");
            library.jobs = int(n);
        } else if (a == "--prepare") {
            prepare = true;
        } else if (a == "-h" || a == "--help") {
            // Acts as soon as it is reached, so an error in an earlier option is reported instead,
            // and later ones are not looked at.
            std::cout << usage;
            return 0;
        } else {
            die("unknown option " + a + "\n" + usage);
        }
    }
    const bool isLibrary = !library.root.empty();
    // Two emptiness tests that differ mean exactly one of the pair was given. The checks from here
    // on concern combinations of options, so they wait until all have been read.
    if (tlsCert.empty() != tlsKey.empty())
        die("--tls-cert and --tls-key go together");
    if (!tlsCert.empty() && tls)
        die("--tls makes its own certificate; give either --tls or --tls-cert and --tls-key");
    // Checked here so that the message can name the one file that can't be read.
    for (const std::string &f : {tlsCert, tlsKey})
        if (!f.empty() && !QFileInfo(QString::fromStdString(f)).isReadable())
            die("cannot read " + f);
    if (isLibrary && !demoOnly.empty())
        die(demoOnly.front() + " belongs to the demo catalogue, not to --library");
    if (!isLibrary && (prepare || !library.mediaUrl.empty() || library.jobs != LibraryOptions().jobs))
        die("--prepare, --media-url and --jobs go with --library");

    // Signals are taken by one thread; every other thread (the server's pool) inherits the block.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must stay ahead of everything that starts a thread, including the hub, the server and
    // stopOnSignal. A thread copies the mask of the one that creates it, and one left unblocked
    // could take the signal and end the process without a clean stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise end the whole process;
    // ignored, it comes back as a failed write.
    signal(SIGPIPE, SIG_IGN);
    // A lambda, so that each mode binds the port when it is ready: the library after its folder is
    // checked, the demo after its catalogue is loaded.
    auto listenNow = [&] { return listen(tls, tlsDir, tlsName, tlsCert, tlsKey, host, port); };
    if (isLibrary) {
        // Its own cache: the demo media's folder (and $QUILLBAY_MEDIA, which names it) is not it.
        library.mediaDir = mediaGiven ? mediaDir : cacheHome() + "/quillbay/library";
        return serveLibrary(library, prepare, stopSignals, listenNow, tls);
    }
    // With this the system clears away ended children by itself, and waiting for one no longer
    // yields its exit status. It therefore comes after the library branch has returned, since that
    // mode runs ffmpeg and ffprobe.
    signal(SIGCHLD, SIG_IGN); // the media script is never waited for

    // The path beginning with a colon is a Qt resource built into the program, so the default
    // catalogue needs no file on disk.
    QFile file(cataloguePath.empty() ? QStringLiteral(":/hub/catalogue.json")
                                     : QString::fromStdString(cataloguePath));
    if (!file.open(QIODevice::ReadOnly))
        die("cannot read the catalogue " + file.fileName().toStdString());
    std::unique_ptr<Catalogue> catalogue;
    try {
        const QByteArray json = file.readAll();
        catalogue = std::make_unique<Catalogue>(scale > 0 ? Catalogue::scaled(json, scale) : json);
    } catch (const std::exception &e) {
        die(e.what());
    }

    // One reading of the clock serves the tower, the live streams' epoch and the schedule, so all
    // three count from the same moment.
    const int64_t start = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch())
                              .count();
    Tower tower(start);
    Media media(QString::fromStdString(mediaDir));
    media.setLiveEpoch(double(start) - 60); // live streams open a minute in, with small timestamps
    Faults faults;
    HubContext hub{*catalogue, tower, media, faults, {}, {}, {}};

    // Bound before the base URL is handed out, because with --port 0 the port isn't known until
    // now. Requests are not handled before listen_after_bind, so the routes and the schedule can
    // still be set without a race.
    Listening l = listenNow();
    hub.baseUrl = l.baseUrl;
    catalogue->setBaseUrl(QString::fromStdString(hub.baseUrl));
    if (schedule)
        tower.setSchedule(schedule->first, schedule->second, false, start);
    registerRoutes(*l.server, hub);

    std::cout << hub.baseUrl << std::endl;
    if (tls)
        std::cout << "ca-file " << l.caFile << std::endl;

    // Declared at this level so that the announcement lasts as long as the server listens, and is
    // dropped before the server is destroyed.
    std::unique_ptr<Advertiser> announcement;
    if (advertised) {
        if (host == "127.0.0.1" || host == "localhost" || host == "::1")
            die("--advertise: a hub on loopback can't be reached from the network; give --host too");
        std::string why;
        // Announces the port actually bound, since the one asked for may be 0.
        announcement = advertise(advertiseName, l.port, tls, &why);
        if (!announcement)
            die("--advertise: " + why);
    }

    if (!media.ready()) {
        // Installed or in a build tree, the script sits beside the hub's data.
        const QString exeDir
            = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
        // The macro is a string literal joined to the slash when compiled, and it gives the
        // script's place relative to the program's folder.
        const QString script = exeDir + QStringLiteral("/" QUILLBAY_MEDIA_SCRIPT);
        // With --no-media-script the first test fails and nothing is started. Missing media
        // doesn't stop the hub: it serves in either case. Both messages go to stderr, which leaves
        // stdout to the URL and the CA file.
        if (mediaScript && media.generateInBackground(script))
            std::cerr << "quillbay-hub: making the demo media into " << mediaDir << " (a minute or two)\n";
        else
            std::cerr << "quillbay-hub: no demo media in " << mediaDir << "; run scripts/make-media.sh\n";
    }

    stopOnSignal(stopSignals, [&hub, &l] {
        // Set before the server is told to stop, so that a handler still running by then can see
        // it.
        hub.stopping = true;
        l.server->stop();
    });
    // Blocks the main thread until stop is called, and returns after the workers have finished.
    // The catalogue, tower and media that the handlers use are locals of main, so they must not go
    // away earlier.
    l.server->listen_after_bind();
    return 0;
}
