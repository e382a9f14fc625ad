#pragma once
// The endpoints of a library hub: the television's API over the library's catalogue, the
// recordings' streams from the media cache and the live folder's playlist. Every file answered
// is found by a plain name inside a folder the hub chose; anything else answers 404.
#include "librarycatalogue.h"
#include "livefolder.h"
#include "packager.h"

namespace httplib {
class Server;
}

struct LibraryContext {
    LibraryCatalogue &catalogue;
    Packager &packager;
    LiveFolder &live;
};

void registerLibraryRoutes(httplib::Server &server, LibraryContext &hub);
