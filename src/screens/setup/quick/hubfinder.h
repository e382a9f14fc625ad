#pragma once
// HubFinder { active: true } (QML): hubs that announce themselves on the local network over
// DNS-SD (service type _quillbay._tcp, IPv4), through the Avahi daemon's client library.
//   hubs: the hubs found (foundHub: name, address "10.0.0.5:8443", url "https://10.0.0.5:8443")
//   in the order found; a hub whose TXT record says tls=no is given as http.
//   state: "searching", "ready" (browsing), "noDaemon" (Avahi isn't running; found hubs appear
//   once it is) or "failed".
// Avahi's callbacks run on its own thread; what they find is handed to the GUI thread.
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

struct FoundHub {
    Q_GADGET
    QML_VALUE_TYPE(foundHub)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString url MEMBER url)
public:
    QString name;
    QString address;
    QString url;
};

class HubFinder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // an array of foundHub
    Q_PROPERTY(QVariantList hubs READ hubs NOTIFY hubsChanged)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
public:
    explicit HubFinder(QObject *parent = nullptr);
    ~HubFinder() override;
    bool active() const;
    void setActive(bool);
    QVariantList hubs() const { return hubs_; }
    QString state() const { return state_; }

    struct Avahi;
    // From Avahi's thread, through queued calls.
    void found(const QString &key, const FoundHub &hub);
    void lost(const QString &key);
    void setState(const QString &);

signals:
    void activeChanged();
    void hubsChanged();
    void stateChanged();

private:
    std::unique_ptr<Avahi> avahi_;
    QStringList keys_;
    QVariantList hubs_;
    QString state_ = QStringLiteral("searching");
};
