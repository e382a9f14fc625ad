#pragma once
// Every setting of the box, read once by Settings::load into typed values: the hub's (where it
// is, which extra CA to trust, the rental screen's market) apart from the viewer's (the look, the
// language, the TV's edge and remote, captions at first playback). Sources, strongest first:
// the command line (--hub URL, ...: the option table app/commandline_options.h), the
// environment (QUILLBAY_HUB, ...), then quillbay/quillbaytv.conf (hub=, ...) in $XDG_CONFIG_HOME
// and then each of $XDG_CONFIG_DIRS (/etc/xdg), key by key: a key the user's file sets wins
// over the operator's. The settings screen's PIN, settings-pin=, is read from the operator's
// files alone. Without ca_file, the first *.pem or *.crt in /etc/quillbay/ (by name) is the
// extra CA. A value that can't be used is a SettingError naming where it came from.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <variant>

// What HubAPI and the rental screen need of the hub.
struct HubSettings {
    QUrl baseURL;
    QString caFile; // empty: system trust store only
    QString market; // the rental screen's market at opening (a slug); empty: all markets
    bool marketLock = false; // the rental screen shows `market` alone
    // Whether a hub was given anywhere (option, environment, file); without one the box
    // opens its setup screen.
    bool hubChosen = false;

    // The default when nothing is configured: the demo hub on loopback.
    static QUrl defaultBaseURL();
    // Where an operator drops a private CA's file for it to be trusted without a setting.
    static QString caDropFolder();
};

// How the screens look and behave for the one watching.
struct ViewerSettings {
    double overscan = 0; // percent of the screen's width and height kept clear on each edge
    static constexpr double kMaxOverscan = 10;
    bool cec = true; // read the TV's remote over HDMI-CEC
    bool cecStandbyPauses = true; // the TV in standby (or on another source) pauses playback
    bool highContrast = false; // every text at 4.5:1 or more against what it sits on
    bool reducedMotion = false; // no breathing, sliding or easing; the ticker steps
    QString language; // a locale name such as "es" or "fr_CA"; empty: the system's
    bool captions = false; // captions shown before the viewer has chosen (ViewerChoices keeps that)
};

// A setting that can't be used: which source gave it, and the message for the viewer or the
// operator (it names the setting and its source, as "--overscan", "QUILLBAY_OVERSCAN" or
// "overscan= in /etc/xdg/quillbay/quillbaytv.conf").
struct SettingError {
    enum class Source { CommandLine, Environment, File };
    Source source = Source::File;
    QString name; // the option ("--hub"), the variable ("QUILLBAY_HUB") or the file key ("hub")
    QString file; // Source::File: the file's path, and the value's line in it (from 1)
    int line = 0;
    QString message;
};

struct Settings {
    HubSettings hub;
    ViewerSettings viewer;
    QString settingsPin; // digits the settings screen asks for; empty: none
    // Where each file key's value came from, for the keys a source set: "--hub", "QUILLBAY_HUB"
    // or the file's path. The settings screen leaves a key set by the command line or the
    // environment alone, as the user's file would lose to it.
    QHash<QString, QString> origin;

    // Values given on the command line, by option name without its dashes ("hub", "ca-file").
    using CommandLine = QHash<QString, QString>;
    // The settings' options among loose arguments ("--hub URL" or "--hub=URL", the last one
    // given winning), for hosts that take them beside options of their own.
    static CommandLine commandLineIn(const QStringList &arguments);

    // Reads every source. An error when the URL is unusable (not absolute, not https: http is
    // allowed only for loopback hosts), the CA file can't be read, the overscan is not a
    // number from 0 to kMaxOverscan, or a word setting (cec, cec-standby, captions, contrast,
    // motion, market-lock), the language, the market or the PIN is not of its form.
    static std::variant<Settings, SettingError> load(const CommandLine &commandLine = {});

    // The user's settings file ($XDG_CONFIG_HOME/quillbay/quillbaytv.conf), which the settings
    // screen writes.
    static QString userFile();

    // The settings HubAPI::shared() and the screens use; set before the first use (the
    // settings screen sets them anew). Without it, the environment and the files are read.
    static void setCurrent(const Settings &);
    static Settings current();
};
