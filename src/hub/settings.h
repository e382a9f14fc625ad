#pragma once
// The hub's base URL, the extra CA file and the title-safe inset. Sources, strongest first:
// command line (--hub URL, --ca-file FILE, --overscan PERCENT), environment (QUILLBAY_HUB,
// QUILLBAY_CA_FILE, QUILLBAY_OVERSCAN), then quillbay/quillbaytv.conf (keys hub=, ca_file=,
// overscan=) in $XDG_CONFIG_HOME and then each of $XDG_CONFIG_DIRS (/etc/xdg): a key the user's
// file sets wins over the operator's. HDMI-CEC input likewise:
// --cec, QUILLBAY_CEC, cec= (on or off; on when unset), and what the TV's standby does:
// --cec-standby, QUILLBAY_CEC_STANDBY, cec-standby= (pause or off; pause when unset). The look for those who need it:
// --contrast, QUILLBAY_CONTRAST, contrast= (normal or high) and --motion, QUILLBAY_MOTION,
// motion= (full or reduced). The language of the screens likewise: --language,
// QUILLBAY_LANGUAGE, language= (en, es or fr, or a locale of one such as es_MX; the system's
// when unset). Captions at the first playback, until the viewer chooses (the Store remembers
// that): QUILLBAY_CAPTIONS, captions= (on or off; off
// when unset). The shop's market: QUILLBAY_MARKET, market= (a market's slug; the shop opens on
// it) and QUILLBAY_MARKET_LOCK, market-lock= (on: the other markets are hidden). The settings
// screen's PIN, settings-pin=, is read from the operator's files alone. Without ca_file, the
// first *.pem or *.crt in /etc/quillbay/ (by name) is the extra CA.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <variant>

struct HubSettings {
    QUrl baseURL;
    QString caFile;   // empty: system trust store only
    double overscan = 0;   // percent of the screen's width and height kept clear on each edge
    static constexpr double kMaxOverscan = 10;
    bool cec = true;  // read the TV's remote over HDMI-CEC
    bool cecStandbyPauses = true;   // the TV in standby (or on another source) pauses playback
    bool highContrast = false;   // every text at 4.5:1 or more against what it sits on
    bool reducedMotion = false;  // no breathing, sliding or easing; the ticker steps
    QString language;   // a locale name such as "es" or "fr_CA"; empty: the system's
    bool captions = false;   // captions shown before the viewer has chosen
    QString market;   // the shop's market at opening (a slug); empty: all markets
    bool marketLock = false;   // the shop shows `market` alone
    QString settingsPin;   // digits the settings screen asks for; empty: none
    // Whether a hub was given anywhere (option, environment, file); without one the box
    // opens its setup screen.
    bool hubChosen = false;
    // Where each file key's value came from, for the keys a source set: "--hub", "QUILLBAY_HUB"
    // or the file's path. The settings screen leaves a key set by the command line or the
    // environment alone, as the user's file would lose to it.
    QHash<QString, QString> origin;

    // The default when nothing is configured: the demo hub on loopback.
    static QUrl defaultBaseURL();
    // Where an operator drops a private CA's file for it to be trusted without a setting.
    static QString caDropFolder();
    // The user's settings file ($XDG_CONFIG_HOME/quillbay/quillbaytv.conf), which the settings
    // screen writes.
    static QString userFile();

    // Reads every source; an error text (naming the setting and where it came from) when the URL
    // is unusable (not absolute, not https: http is allowed only for loopback hosts), the CA file
    // can't be read, the overscan is not a number from 0 to kMaxOverscan, or cec, cec-standby, captions,
    // contrast, motion or language is not one of its words.
    static std::variant<HubSettings, QString> load(const QStringList &arguments);

    // The settings HubAPI::shared() will use; must be set before its first use.
    static void setCurrent(const HubSettings &);
    static HubSettings current();
};
