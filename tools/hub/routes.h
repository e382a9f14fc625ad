#pragma once
// The hub's endpoints: the public API and streams, and the loopback control endpoint.
#include "catalogue.h"
#include "faults.h"
#include "media.h"
#include "tower.h"

#include <atomic>

namespace httplib {
class Server;
}

struct HubContext {
    Catalogue &catalogue;
    Tower &tower;
    Media &media;
    Faults &faults;
    std::string baseUrl;
    std::atomic<bool> stopping{false};
    std::atomic<int64_t> beaconHits{0};
    // GET requests outside /demo since the last reset, and those answered 400 or more.
    std::atomic<int64_t> requests{0};
    std::atomic<int64_t> failedRequests{0};
};

void registerRoutes(httplib::Server &server, HubContext &hub);
