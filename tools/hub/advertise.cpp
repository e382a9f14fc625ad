// A threaded poll owns the client and its entry group; every callback runs on that thread.
#include "advertise.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>
#include <iostream>

namespace {

// Announces the hub under a name that may change. A running client leads to publish(), a taken
// name to rename(), which publishes again. The callbacks hold a plain pointer to this object, so
// it must stay at one address.
class AvahiAdvertiser : public Advertiser {
public:
    AvahiAdvertiser(std::string name, int port, bool tls) : name_(std::move(name)), port_(port), tls_(tls) { }

    // The client is attached to the poll before the poll's thread starts. After a failure the
    // destructor releases whatever was made.
    bool start(std::string *why)
    {
        poll_ = avahi_threaded_poll_new();
        if (!poll_) {
            *why = "can't start Avahi's event loop";
            return false;
        }
        int error = 0;
        client_
            = avahi_client_new(avahi_threaded_poll_get(poll_), AVAHI_CLIENT_NO_FAIL, onClient, this, &error);
        if (!client_) {
            *why = std::string("can't reach the Avahi daemon: ") + avahi_strerror(error);
            return false;
        }
        return avahi_threaded_poll_start(poll_) == 0;
    }

    ~AvahiAdvertiser() override
    {
        // The thread stops first so that no callback runs during the teardown. The client goes
        // before the poll that carries its watches.
        if (poll_)
            avahi_threaded_poll_stop(poll_);
        if (client_)
            avahi_client_free(client_); // withdraws the entry group
        if (poll_)
            avahi_threaded_poll_free(poll_);
    }

private:
    void publish(AvahiClient *c)
    {
        if (!group_)
            group_ = avahi_entry_group_new(c, onGroup, this);
        if (!group_)
            return;
        // Empties a group kept from an earlier announcement, so that publishing again replaces the
        // service instead of adding to it.
        avahi_entry_group_reset(group_);
        // No fixed interface or protocol; the null domain and host take the daemon's defaults. The
        // strings after the port are TXT entries, and the list must end with nullptr.
        const int r = avahi_entry_group_add_service(group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
            AvahiPublishFlags(0), name_.c_str(), "_quillbay._tcp", nullptr, nullptr, uint16_t(port_),
            tls_ ? "tls=yes" : "tls=no", "path=/", nullptr);
        // A name already used on this machine is reported here at once; one taken elsewhere on the
        // network arrives later, in onGroup.
        if (r == AVAHI_ERR_COLLISION) {
            rename();
            return;
        }
        if (r < 0 || avahi_entry_group_commit(group_) < 0)
            std::cerr << "quillbay-hub: can't announce the hub: " << avahi_strerror(avahi_client_errno(c))
                      << "\n";
    }

    void rename()
    {
        // Avahi derives the next name, for example "Hub" to "Hub #2". It allocates the text, so
        // avahi_free must release it once name_ has its copy.
        char *next = avahi_alternative_service_name(name_.c_str());
        name_ = next;
        avahi_free(next);
        publish(client_);
    }

    static void onGroup(AvahiEntryGroup *, AvahiEntryGroupState state, void *self)
    {
        auto *a = static_cast<AvahiAdvertiser *>(self);
        if (state == AVAHI_ENTRY_GROUP_ESTABLISHED)
            std::cerr << "quillbay-hub: announced as \"" << a->name_ << "\" (_quillbay._tcp)\n";
        else if (state == AVAHI_ENTRY_GROUP_COLLISION)
            a->rename();
    }

    static void onClient(AvahiClient *c, AvahiClientState state, void *self)
    {
        auto *a = static_cast<AvahiAdvertiser *>(self);
        // avahi_client_new can call this before it returns, so the handle is stored here for
        // rename(), which reads client_.
        a->client_ = c;
        if (state == AVAHI_CLIENT_S_RUNNING) {
            a->publish(c);
        } else if (state == AVAHI_CLIENT_S_COLLISION || state == AVAHI_CLIENT_S_REGISTERING) {
            // The host name is not settled in these states, so the service is withdrawn; the next
            // running state publishes it again.
            if (a->group_)
                avahi_entry_group_reset(a->group_);
        } else if (state == AVAHI_CLIENT_FAILURE && avahi_client_errno(c) == AVAHI_ERR_DISCONNECTED) {
            // The daemon went away: wait for the next one and announce again.
            a->group_ = nullptr;
            // This frees the client's groups too. group_ is already null, so publish() makes a new
            // one on the new client.
            avahi_client_free(c);
            int error = 0;
            a->client_ = avahi_client_new(
                avahi_threaded_poll_get(a->poll_), AVAHI_CLIENT_NO_FAIL, onClient, a, &error);
        }
    }

    std::string name_;
    int port_;
    bool tls_;
    AvahiThreadedPoll *poll_ = nullptr;
    AvahiClient *client_ = nullptr;
    AvahiEntryGroup *group_ = nullptr;
};

} // namespace

std::unique_ptr<Advertiser> advertise(const std::string &name, int port, bool tls, std::string *why)
{
    auto a = std::make_unique<AvahiAdvertiser>(name, port, tls);
    if (!a->start(why))
        return nullptr;
    return a;
}
