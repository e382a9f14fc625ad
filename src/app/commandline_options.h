// quillbaytv's options, one line each; no include guard: the includer defines QUILLBAY_OPTION
// and reads the list. commandline.cpp builds the parser and --help from it, and
// packaging/manpage.cmake the manual page's synopsis, options, environment and file keys, so
// an option added here is in all of them. Each line is
//   QUILLBAY_OPTION("option", "VALUE", "ENVIRONMENT", "file key", "help")
// in double quotes, on one line, without a double quote inside. A setting (read by
// Settings::load, whose names tests/hub/settings_tests.cpp holds against this table) has its
// environment variable and file key; an option of the command line alone leaves them empty.
// clang-format off
QUILLBAY_OPTION("windowed", "WxH", "", "", "A window of this size instead of the full screen.")
QUILLBAY_OPTION("hub", "URL", "QUILLBAY_HUB", "hub", "The hub's base URL: its address alone, https (plain http only for localhost and loopback addresses).")
QUILLBAY_OPTION("ca-file", "FILE", "QUILLBAY_CA_FILE", "ca_file", "A CA certificate (PEM or DER) trusted for the hub besides the system's.")
QUILLBAY_OPTION("overscan", "PERCENT", "QUILLBAY_OVERSCAN", "overscan", "Keep this percent of the screen's width and height clear on each edge, for TVs that crop the picture (0 to 10, default 0).")
QUILLBAY_OPTION("cec", "on|off", "QUILLBAY_CEC", "cec", "Read the TV's remote over HDMI-CEC (default on).")
QUILLBAY_OPTION("cec-standby", "pause|off", "QUILLBAY_CEC_STANDBY", "cec-standby", "pause: when the TV goes to standby or switches to another source over HDMI-CEC, pause the tape and stop the live picture; off: play on (default pause).")
QUILLBAY_OPTION("contrast", "normal|high", "QUILLBAY_CONTRAST", "contrast", "high: every text at 4.5:1 or more against what it sits on (default normal).")
QUILLBAY_OPTION("motion", "full|reduced", "QUILLBAY_MOTION", "motion", "reduced: nothing breathes, slides or crawls (default full).")
QUILLBAY_OPTION("language", "LANG", "QUILLBAY_LANGUAGE", "language", "The screens' language: en, es or fr, or a locale of one such as es_MX, whose dates and numbers are used too (default: the system's locale, English when it has no translation).")
QUILLBAY_OPTION("captions", "on|off", "QUILLBAY_CAPTIONS", "captions", "Captions on tapes and the live news until the viewer turns them on or off; that choice is kept and wins from then on (default off).")
QUILLBAY_OPTION("market", "SLUG", "QUILLBAY_MARKET", "market", "The market the shop opens on, by its short name (such as quillbay-wa); the settings screen sets it too.")
QUILLBAY_OPTION("market-lock", "on|off", "QUILLBAY_MARKET_LOCK", "market-lock", "on: the shop shows the market= alone, without the other markets' chips (default off).")
