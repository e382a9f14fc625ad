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
// when unset).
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

    // The default when nothing is configured: the demo hub on loopback.
    static QUrl defaultBaseURL();

    // Reads every source; an error text (naming the setting and where it came from) when the URL
    // is unusable (not absolute, not https: http is allowed only for loopback hosts), the CA file
    // can't be read, the overscan is not a number from 0 to kMaxOverscan, or cec, cec-standby, captions,
    // contrast, motion or language is not one of its words.
    static std::variant<HubSettings, QString> load(const QStringList &arguments);

    // The settings HubAPI::shared() will use; must be set before its first use.
    static void setCurrent(const HubSettings &);
    static HubSettings current();
};
