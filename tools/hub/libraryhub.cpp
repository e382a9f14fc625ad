/*
 * Checks the library and media cache folders, then builds the catalogue, prober, indexer, packager
 * and live folder as one unit. Serving walks the library on a background thread and goes on to
 * watch it; preparing does the same walk on the caller's thread and passes the indexer's tapes to
 * the packager. Stopping has two steps: an interrupt that does not wait, and the destructor, which
 * repeats it and then waits.
 */
#include "libraryhub.h"

#include "hublog.h"
#include "indexer.h"
#include "libraryroutes.h"
#include "processes.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <stdexcept>
#include <thread>

// Members are built in this order and destroyed in reverse. The indexer is given the catalogue and
// prober, and context refers to the catalogue, packager and live folder, so those must come first.
struct LibraryHub::Parts {
    // hardware_concurrency may return 0 when it can't tell; the clamp then gives 2, and 16 cores
    // give 8.
    explicit Parts(const LibraryOptions &o)
        : catalogue(QString::fromStdString(o.mediaUrl)),
          prober(QString::fromStdString(o.mediaDir) + QStringLiteral("/probes.sqlite")),
          indexer(QString::fromStdString(o.root), QString::fromStdString(o.mediaDir), catalogue, prober,
              std::clamp(int(std::thread::hardware_concurrency()), 2, 8)),
          packager(QString::fromStdString(o.mediaDir), o.jobs),
          live(QString::fromStdString(o.root)),
          context{catalogue, packager, live}
    {
    }

    LibraryCatalogue catalogue;
    Prober prober;
    Indexer indexer;
    Packager packager;
    LiveFolder live;
    LibraryContext context;
    std::thread first;
};

namespace {

void initialScan(Indexer &indexer, LibraryCatalogue &catalogue)
{
    const auto start = std::chrono::steady_clock::now();
    indexer.scan(true);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    hubLog(QStringLiteral("indexed %1 recordings in %2 s").arg(catalogue.size()).arg(secs, 0, 'f', 1));
}

} // namespace

LibraryHub::LibraryHub(const LibraryOptions &o)
{
    const QFileInfo root(QString::fromStdString(o.root));
    if (!root.isDir() || !root.isReadable())
        throw std::runtime_error("the library " + o.root + " is not a folder it can read");
    if (!QDir().mkpath(QString::fromStdString(o.mediaDir))
        || !QFileInfo(QString::fromStdString(o.mediaDir)).isWritable())
        throw std::runtime_error("cannot write into the media cache " + o.mediaDir);
    parts_ = std::make_unique<Parts>(o);
    // A sidecar changed under a stream already made: its captions follow.
    parts_->indexer.onIndexed = [this](const LibraryTape &t) { parts_->packager.refreshCaptions(t); };
}

LibraryHub::~LibraryHub()
{
    // The first thread calls into the indexer, so it is joined before the indexer is stopped. It
    // is not joinable when startIndexing was never called.
    interrupt();
    if (parts_->first.joinable())
        parts_->first.join();
    parts_->indexer.stop();
    parts_->packager.stop();
}

void LibraryHub::registerRoutes(httplib::Server &server)
{
    registerLibraryRoutes(server, parts_->context);
}

void LibraryHub::startIndexing()
{
    parts_->first = std::thread([this] {
        initialScan(parts_->indexer, parts_->catalogue);
        parts_->indexer.watch();
    });
}

int LibraryHub::prepare()
{
    initialScan(parts_->indexer, parts_->catalogue);
    return parts_->packager.prepareAll(parts_->indexer.tapes()) > 0 ? 1 : 0;
}

void LibraryHub::interrupt()
{
    parts_->indexer.requestStop();
    parts_->packager.interrupt();
    stopAllProcesses();
}
