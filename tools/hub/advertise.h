#pragma once
// --advertise: the demo hub announces itself on the local network over DNS-SD (service type
// _quillbay._tcp, TXT tls=yes|no) through the Avahi daemon, so a television's setup screen
// finds it. The announcement lasts as long as the returned object; it follows the daemon when
// that restarts and takes another name when the one asked for is taken.
#include <memory>
#include <string>

class Advertiser {
public:
    virtual ~Advertiser() = default;
};

// Null (with the reason in *why) when the Avahi client can't be set up at all.
std::unique_ptr<Advertiser> advertise(const std::string &name, int port, bool tls, std::string *why);
