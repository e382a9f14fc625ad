#pragma once
// HubCheck { } (QML): tries an address as the box's hub before it is saved.
//   check(text): text as typed or found ("hub.example.org", "10.0.0.5:8443", "https://...");
//   a bare name gets https. The hub's status is fetched over a connection whose certificate
//   is verified against the system's CAs and the CA file of the settings; busy while it runs.
//   Then ok and message: "Found ..." or what failed, in words for the viewer; url is the base
//   URL to save (set when ok).
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkAccessManager;

class HubCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool ok READ ok NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString url READ url NOTIFY changed)
public:
    explicit HubCheck(QObject *parent = nullptr);
    ~HubCheck() override;
    bool busy() const { return reply_ != nullptr; }
    bool ok() const { return ok_; }
    QString message() const { return message_; }
    QString url() const { return ok_ ? url_.toString() : QString(); }

    Q_INVOKABLE void check(const QString &text);
    Q_INVOKABLE void clear();
    // The base URL text is read as, or none with the viewer's reason in *why.
    static std::optional<QUrl> normalise(const QString &text, QString *why);

signals:
    void changed();
    void finished(bool ok);

private:
    void done(bool ok, const QString &message);
    void judge(QNetworkReply *);
    QNetworkAccessManager *net_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QUrl url_;
    bool ok_ = false;
    QString message_;
};
