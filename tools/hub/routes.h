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
};

void registerRoutes(httplib::Server &server, HubContext &hub);
