// quillbay-hub: the demo hub. Serves a made-up catalogue, transcripts, tape streams and a live
// news tower, plus a control endpoint on loopback for tests. First stdout line: the base URL.
#include "routes.h"
#include "tlscert.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <iostream>
#include <memory>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

const char usage[] =
    "usage: quillbay-hub [--port N] [--host ADDR] [--tls] [--tls-dir DIR] [--tls-name NAME]\n"
    "                    [--media DIR] [--schedule ON,OFF] [--catalogue FILE] [--scale N]\n"
    "                    [--no-media-script]\n"
    "  --port N        port to listen on (default 8742; 0 picks a free one)\n"
    "  --host ADDR     address to listen on (default 127.0.0.1)\n"
    "  --tls           serve https with a private CA made into --tls-dir (printed on stdout)\n"
    "  --tls-name NAME a certificate for NAME only (signed by the same CA): a wrong-host certificate\n"
    "  --tls-dir DIR   where the CA and certificate live (default $XDG_CACHE_HOME/quillbay/tls)\n"
    "  --media DIR     the media cache (default $QUILLBAY_MEDIA, else $XDG_CACHE_HOME/quillbay/media)\n"
    "  --schedule ON,OFF  seconds on air and dark, in turn, from start-up (default 180,120)\n"
    "  --catalogue F   serve this catalogue JSON instead of the built-in one\n"
    "  --scale N       the catalogue's first market with N tapes (made up alike each time)\n"
    "  --no-media-script  do not start scripts/make-media.sh when the media cache is empty\n";

std::string cacheHome() {
    if (const char *x = getenv("XDG_CACHE_HOME"); x && *x)
        return x;
    const char *home = getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.cache";
}

[[noreturn]] void die(const std::string &message) {
    std::cerr << "quillbay-hub: " << message << "\n";
    std::exit(2);
}

} // namespace

int main(int argc, char **argv) {
    int port = 8742;
    std::string host = "127.0.0.1";
    bool tls = false;
    std::string tlsName;
    bool mediaScript = true;
    std::string tlsDir = cacheHome() + "/quillbay/tls";
    const char *envMedia = getenv("QUILLBAY_MEDIA");
    std::string mediaDir = envMedia && *envMedia ? envMedia : cacheHome() + "/quillbay/media";
    std::string cataloguePath;
    long long scale = 0;
    std::optional<std::pair<int64_t, int64_t>> schedule;

    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                die(a + " needs a value\n" + usage);
            return argv[++i];
        };
        if (a == "--port") {
            const std::string v = value();
            char *end = nullptr;
            const long p = strtol(v.c_str(), &end, 10);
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
        } else if (a == "--media") {
            mediaDir = value();
        } else if (a == "--catalogue") {
            cataloguePath = value();
        } else if (a == "--scale") {
            const std::string v = value();
            char *end = nullptr;
            scale = strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end || scale < 1 || scale > 1'000'000)
                die("--scale takes 1 to 1000000 tapes");
        } else if (a == "--schedule") {
            const std::string v = value();
            long long on = -1, off = -1;
            char tail = 0;
            if (sscanf(v.c_str(), "%lld,%lld%c", &on, &off, &tail) != 2 || on < 0 || off < 0)
                die("--schedule takes ON,OFF in seconds, for example 180,120");
            schedule = {on, off};
        } else if (a == "--no-media-script") {
            mediaScript = false;
        } else if (a == "-h" || a == "--help") {
            std::cout << usage;
            return 0;
        } else {
            die("unknown option " + a + "\n" + usage);
        }
    }

    // Signals are taken by one thread; every other thread (the server's pool) inherits the block.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    signal(SIGCHLD, SIG_IGN);   // the media script is never waited for

    QFile file(cataloguePath.empty() ? QStringLiteral(":/hub/catalogue.json") : QString::fromStdString(cataloguePath));
    if (!file.open(QIODevice::ReadOnly))
        die("cannot read the catalogue " + file.fileName().toStdString());
    std::unique_ptr<Catalogue> catalogue;
    try {
        const QByteArray json = file.readAll();
        catalogue = std::make_unique<Catalogue>(scale > 0 ? Catalogue::scaled(json, scale) : json);
    } catch (const std::exception &e) {
        die(e.what());
    }

    std::unique_ptr<httplib::Server> server;
    std::string caFile;
    if (tls) {
        try {
            const TlsFiles files = ensureTlsFiles(tlsDir, tlsName);
            caFile = files.caFile;
            server = std::make_unique<httplib::SSLServer>(files.certFile.c_str(), files.keyFile.c_str());
        } catch (const std::exception &e) {
            die(e.what());
        }
    } else {
        server = std::make_unique<httplib::Server>();
    }
    if (!server->is_valid())
        die("cannot set up the server");

    const int64_t start =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    Tower tower(start);
    Media media(QString::fromStdString(mediaDir));
    media.setLiveEpoch(double(start) - 60);   // live streams open a minute in, with small timestamps
    Faults faults;
    HubContext hub{*catalogue, tower, media, faults, {}, {}, {}};

    // Held and trickled answers each keep a thread; leave room for the ordinary ones.
    server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    server->set_keep_alive_max_count(1000);
    server->set_tcp_nodelay(true);   // small answers go out at once, not after a delayed ACK
    server->set_payload_max_length(16 * 1024 * 1024);

    const int bound = port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0)
        die("cannot listen on " + host + ":" + std::to_string(port));
    const bool wildcard = host == "0.0.0.0" || host == "::";
    const std::string shownHost = wildcard ? "127.0.0.1" : host.find(':') != std::string::npos ? "[" + host + "]" : host;
    hub.baseUrl = std::string(tls ? "https://" : "http://") + shownHost + ":" + std::to_string(bound);
    catalogue->setBaseUrl(QString::fromStdString(hub.baseUrl));
    if (schedule)
        tower.setSchedule(schedule->first, schedule->second, false, start);
    registerRoutes(*server, hub);

    std::cout << hub.baseUrl << std::endl;
    if (tls)
        std::cout << "ca-file " << caFile << std::endl;

    if (!media.ready()) {
        // Installed or in a build tree, the script sits beside the hub's data.
        const QString exeDir = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
        const QString script = exeDir + QStringLiteral("/" QUILLBAY_MEDIA_SCRIPT);
        if (mediaScript && media.generateInBackground(script))
            std::cerr << "quillbay-hub: making the demo media into " << mediaDir << " (a minute or two)\n";
        else
            std::cerr << "quillbay-hub: no demo media in " << mediaDir << "; run scripts/make-media.sh\n";
    }

    std::thread stopper([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        hub.stopping = true;
        server->stop();
    });
    stopper.detach();

    server->listen_after_bind();
    return 0;
}
