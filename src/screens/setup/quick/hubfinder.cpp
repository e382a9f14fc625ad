// A threaded poll, a client that waits for the daemon (AVAHI_CLIENT_NO_FAIL) and, once it
// runs, one browser; each service found is resolved once and its resolver freed. The client,
// its browser and resolvers are touched on the poll's thread only, or under its lock.
#include "hubfinder.h"

#include <QMetaObject>
#include <QPointer>
#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>
#include <avahi-common/thread-watch.h>

namespace {
const char kServiceType[] = "_quillbay._tcp";
}

// The Avahi side of the finder, handed to the C callbacks as their user pointer. The callbacks
// don't touch the finder's lists or state directly; they send changes through post().
struct HubFinder::Avahi {
    QPointer<HubFinder> owner;
    AvahiThreadedPoll *poll = nullptr;
    AvahiClient *client = nullptr;
    AvahiServiceBrowser *browser = nullptr;

    // Queues f on the owner's thread, as the callbacks run on the poll's thread. The pointer is
    // looked at again when the call is delivered, in case the owner has gone by then.
    template <class F> void post(F f)
    {
        QPointer<HubFinder> o = owner;
        QMetaObject::invokeMethod(
            o.data(),
            [o, f] {
                if (o)
                    f(o.data());
            },
            Qt::QueuedConnection);
    }

    // Made alike for a service found and a service removed, so that one cancels the other: Den in
    // local on interface 2 is 2/Den/local. The same service on two interfaces has two keys.
    static QString key(AvahiIfIndex iface, const char *name, const char *domain)
    {
        return QString::number(iface) + u'/' + QString::fromUtf8(name) + u'/' + QString::fromUtf8(domain);
    }

    static void onResolved(AvahiServiceResolver *r, AvahiIfIndex iface, AvahiProtocol,
        AvahiResolverEvent event, const char *name, const char *, const char *domain, const char *,
        const AvahiAddress *address, uint16_t port, AvahiStringList *txt, AvahiLookupResultFlags, void *self)
    {
        auto *a = static_cast<Avahi *>(self);
        if (event == AVAHI_RESOLVER_FOUND && address) {
            char text[AVAHI_ADDRESS_STR_MAX];
            avahi_address_snprint(text, sizeof text, address);
            // A service counts as https unless its tls item says no or 0; a missing item or one
            // without a value leaves it so.
            bool tls = true;
            if (AvahiStringList *item = avahi_string_list_find(txt, "tls")) {
                char *k = nullptr, *v = nullptr;
                if (avahi_string_list_get_pair(item, &k, &v, nullptr) == 0 && v)
                    tls = qstrcmp(v, "no") != 0 && qstrcmp(v, "0") != 0;
                // The pair's strings are allocated for the caller. Both start as null, so freeing
                // them is harmless when nothing was filled in.
                avahi_free(k);
                avahi_free(v);
            }
            // The resolver is asked for IPv4 addresses only, so no brackets are needed before the
            // port.
            const QString hostPort = QString::fromLatin1(text) + u':' + QString::number(port);
            // Avahi's strings last only for this callback, so they are copied before the result is
            // queued.
            const FoundHub hub{QString::fromUtf8(name), hostPort,
                (tls ? QStringLiteral("https://") : QStringLiteral("http://")) + hostPort};
            const QString k = key(iface, name, domain);
            a->post([k, hub](HubFinder *f) { f->found(k, hub); });
        }
        // Freed after a failure as well as a success. A resolver left alive would go on reporting
        // changes.
        avahi_service_resolver_free(r);
    }

    static void onBrowse(AvahiServiceBrowser *, AvahiIfIndex iface, AvahiProtocol protocol,
        AvahiBrowserEvent event, const char *name, const char *type, const char *domain,
        AvahiLookupResultFlags, void *self)
    {
        auto *a = static_cast<Avahi *>(self);
        switch (event) {
        case AVAHI_BROWSER_NEW:
            // A resolver that can't start is a service we don't list; nothing else to do.
            avahi_service_resolver_new(a->client, iface, protocol, name, type, domain, AVAHI_PROTO_INET,
                AvahiLookupFlags(0), onResolved, a);
            break;
        case AVAHI_BROWSER_REMOVE: {
            // A service that never resolved has no entry under its key, and lost() then does
            // nothing.
            const QString k = key(iface, name, domain);
            a->post([k](HubFinder *f) { f->lost(k); });
            break;
        }
        case AVAHI_BROWSER_FAILURE:
            a->post([](HubFinder *f) { f->setState(QStringLiteral("failed")); });
            break;
        default:
            break;
        }
    }

    // Follows the connection to the daemon. The first call can come from inside avahi_client_new,
    // before the poll's thread has started; later ones come on that thread.
    static void onClient(AvahiClient *c, AvahiClientState state, void *self)
    {
        auto *a = static_cast<Avahi *>(self);
        a->client = c; // also before avahi_client_new returns
        switch (state) {
        case AVAHI_CLIENT_S_RUNNING:
            // The client can enter the running state more than once, so a browser already there is
            // kept.
            if (!a->browser)
                a->browser = avahi_service_browser_new(c, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, kServiceType,
                    nullptr, AvahiLookupFlags(0), onBrowse, a);
            a->post([ok = a->browser != nullptr](HubFinder *f) {
                f->setState(ok ? QStringLiteral("ready") : QStringLiteral("failed"));
            });
            break;
        case AVAHI_CLIENT_CONNECTING:
            a->post([](HubFinder *f) { f->setState(QStringLiteral("noDaemon")); });
            break;
        case AVAHI_CLIENT_FAILURE:
            // The daemon went away: start over, waiting for it to come back.
            if (a->browser) {
                avahi_service_browser_free(a->browser);
                a->browser = nullptr;
            }
            a->post([](HubFinder *f) {
                f->setState(QStringLiteral("noDaemon"));
                // With the browser gone no removals will be reported, so the whole list is
                // emptied.
                f->lost(QString());
            });
            // A disconnected client can't be used again, so it is freed and a new one waits for
            // the daemon. Other errors get no new client here.
            if (avahi_client_errno(c) == AVAHI_ERR_DISCONNECTED) {
                avahi_client_free(c);
                a->client = nullptr;
                int error = 0;
                a->client = avahi_client_new(
                    avahi_threaded_poll_get(a->poll), AVAHI_CLIENT_NO_FAIL, onClient, a, &error);
            }
            break;
        default:
            break;
        }
    }

    // The client is made before the thread starts, so no lock is needed yet. On false the parts
    // already made stay in place for the destructor, which tests each one.
    bool start()
    {
        poll = avahi_threaded_poll_new();
        if (!poll)
            return false;
        int error = 0;
        client
            = avahi_client_new(avahi_threaded_poll_get(poll), AVAHI_CLIENT_NO_FAIL, onClient, this, &error);
        if (!client)
            return false;
        return avahi_threaded_poll_start(poll) == 0;
    }

    ~Avahi()
    {
        // Stopping waits for the thread to end, so no callback can run while the client is freed.
        // The poll goes last because the client still uses it while being freed.
        if (poll)
            avahi_threaded_poll_stop(poll);
        if (client)
            avahi_client_free(client); // frees the browser and resolvers with it
        if (poll)
            avahi_threaded_poll_free(poll);
    }
};

HubFinder::HubFinder(QObject *parent) : QObject(parent) { }

// Defined here, where Avahi is a complete type, as deleting it through the unique_ptr requires.
HubFinder::~HubFinder() = default;

bool HubFinder::active() const
{
    return avahi_ != nullptr;
}

void HubFinder::setActive(bool on)
{
    if (on == active())
        return;
    if (on) {
        avahi_ = std::make_unique<Avahi>();
        avahi_->owner = this;
        // Without a system bus (or a daemon on it) the client can't even be made.
        if (!avahi_->start()) {
            avahi_.reset();
            setState(QStringLiteral("noDaemon"));
        }
    } else {
        // The thread is stopped first, so no callback is running when the list is emptied.
        avahi_.reset();
        lost(QString());
        setState(QStringLiteral("searching"));
    }
    // Sent even when the start failed and active() is still false, so that a switch bound to it
    // goes back to off.
    emit activeChanged();
}

// keys_ and hubs_ run in parallel, the same index meaning the same service, so each change must be
// made to both. A key already known is replaced in place and keeps its position.
void HubFinder::found(const QString &key, const FoundHub &hub)
{
    const qsizetype at = keys_.indexOf(key);
    if (at >= 0) {
        hubs_[at] = QVariant::fromValue(hub);
    } else {
        keys_ << key;
        hubs_ << QVariant::fromValue(hub);
    }
    emit hubsChanged();
}

void HubFinder::lost(const QString &key)
{
    // An empty key: all of them.
    if (key.isEmpty()) {
        if (keys_.isEmpty())
            return;
        keys_.clear();
        hubs_.clear();
    } else {
        // An unknown key returns without a signal, as the list hasn't changed.
        const qsizetype at = keys_.indexOf(key);
        if (at < 0)
            return;
        keys_.removeAt(at);
        hubs_.removeAt(at);
    }
    emit hubsChanged();
}

void HubFinder::setState(const QString &s)
{
    // Repeated reports of the same state, as when the daemon fails and the new client is still
    // waiting, send one signal.
    if (s == state_)
        return;
    state_ = s;
    emit stateChanged();
}
