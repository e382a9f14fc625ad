#pragma once
// The hub's base URL and the extra CA file. Sources, strongest first: command line
// (--hub URL, --ca-file FILE), environment (QUILLBAY_HUB, QUILLBAY_CA_FILE), then
// $XDG_CONFIG_HOME/quillbay/quillbaytv.conf (keys hub=, ca_file=). HDMI-CEC input likewise:
// --cec, QUILLBAY_CEC, cec= (on or off; on when unset).
#include <QString>
#include <QStringList>
#include <QUrl>
#include <variant>

struct HubSettings {
    QUrl baseURL;
    QString caFile;   // empty: system trust store only
    bool cec = true;  // read the TV's remote over HDMI-CEC

    // The default when nothing is configured: the demo hub on loopback.
    static QUrl defaultBaseURL();

    // Reads every source; an error text (naming the setting) when the URL is unusable:
    // not absolute, not https (http allowed only for loopback hosts), a CA file that can't be read,
    // or a cec value other than on and off.
    static std::variant<HubSettings, QString> load(const QStringList &arguments);

    // The settings HubAPI::shared() will use; must be set before its first use.
    static void setCurrent(const HubSettings &);
    static HubSettings current();
};
