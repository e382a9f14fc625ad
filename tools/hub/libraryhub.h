#pragma once
// quillbay-hub --library: a folder of meeting recordings served as a hub. Wires the catalogue,
// the indexer, the stream packager and the live folder together, for serving or for --prepare.
#include <memory>
#include <string>

namespace httplib {
class Server;
}

struct LibraryOptions {
    std::string root;
    std::string mediaDir;
    std::string mediaUrl; // where a web server in front serves the media cache; empty: this hub
    int jobs = 2; // ffmpeg packaging at once
};

class LibraryHub {
public:
    // Throws std::runtime_error when the folder or the media cache can't be used.
    explicit LibraryHub(const LibraryOptions &options);
    ~LibraryHub();

    void registerRoutes(httplib::Server &server);
    // The first walk (with progress), then watching for changes; returns at once.
    void startIndexing();
    // Walks the library and makes every stream not made yet; the exit status: 0, or 1 when some failed.
    int prepare();
    // Stops ffmpeg and ffprobe, the watcher and the packaging without waiting for them (safe
    // from a signal thread); the destructor waits.
    void interrupt();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
