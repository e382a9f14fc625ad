// Each setting is picked from the strongest source that has it and checked there, so its error
// names that source. Refuses plain http except on loopback, so a typo can't send traffic in the clear.
#include "hub/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTextStream>
#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// One value as a source gave it, and how to name that source in a message.
struct Source {
    QString value;
    QString where; // "--hub", "QUILLBAY_HUB" or "hub= in PATH"
    SettingError::Source kind = SettingError::Source::File;
    QString name; // the option, the variable or the file key
    QString path; // a file's path
    int line = 0; // the value's line in that file

    QString origin() const { return kind == SettingError::Source::File ? path : name; }
    SettingError error(const QString &message) const { return {kind, name, path, line, message}; }
};

const QString kConfigName = QStringLiteral("quillbay/quillbaytv.conf");

// key=value lines; '#' and ';' start comments; [sections] are ignored.
void readConfig(const QString &path, QHash<QString, Source> &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    for (int number = 1; !in.atEnd(); ++number) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';') || line.startsWith(u'['))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        const QString key = line.left(eq).trimmed();
        out.insert(key,
            Source{
                value, key + QStringLiteral("= in ") + path, SettingError::Source::File, key, path, number});
    }
}

// The user's file, then the operator's ($XDG_CONFIG_DIRS, /etc/xdg by default): read weakest
// first so that each key keeps the strongest file's value. With operatorOnly the user's is left out.
QHash<QString, Source> readConfigs(bool operatorOnly = false)
{
    QHash<QString, Source> out;
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    if (operatorOnly && !dirs.isEmpty())
        dirs.removeFirst();
    for (auto dir = dirs.crbegin(); dir != dirs.crend(); ++dir)
        readConfig(*dir + u'/' + kConfigName, out);
    return out;
}

// The operator's dropped CA: the first certificate file in the folder, by name.
QString droppedCA()
{
    const QDir dir(HubSettings::caDropFolder());
    const QStringList files = dir.entryList(
        {QStringLiteral("*.pem"), QStringLiteral("*.crt")}, QDir::Files | QDir::Readable, QDir::Name);
    return files.isEmpty() ? QString() : dir.absoluteFilePath(files.first());
}

// Each setting's option (without its dashes), environment variable and file key, as the option
// table of the command line has them.
struct Name {
    const char *option, *env, *key;
};
constexpr Name kNames[] = {
    {"hub", "QUILLBAY_HUB", "hub"},
    {"ca-file", "QUILLBAY_CA_FILE", "ca_file"},
    {"overscan", "QUILLBAY_OVERSCAN", "overscan"},
    {"cec", "QUILLBAY_CEC", "cec"},
    {"cec-standby", "QUILLBAY_CEC_STANDBY", "cec-standby"},
    {"contrast", "QUILLBAY_CONTRAST", "contrast"},
    {"motion", "QUILLBAY_MOTION", "motion"},
    {"language", "QUILLBAY_LANGUAGE", "language"},
    {"captions", "QUILLBAY_CAPTIONS", "captions"},
    {"market", "QUILLBAY_MARKET", "market"},
    {"market-lock", "QUILLBAY_MARKET_LOCK", "market-lock"},
};

// The sources of one load, strongest first; each value picked is noted in `origin`.
struct Sources {
    const Settings::CommandLine &commandLine;
    QHash<QString, Source> files;
    QHash<QString, QString> &origin;

    std::optional<Source> pick(const char *option) const
    {
        const Name &n = *std::find_if(std::begin(kNames), std::end(kNames),
            [option](const Name &n) { return qstrcmp(n.option, option) == 0; });
        const char *env = n.env, *key = n.key;
        std::optional<Source> got;
        const QString name = QString::fromLatin1(option);
        if (const auto v = commandLine.constFind(name); v != commandLine.cend()) {
            const QString dashed = QStringLiteral("--") + name;
            got = Source{*v, dashed, SettingError::Source::CommandLine, dashed, {}, 0};
        } else if (const QString e = qEnvironmentVariable(env); !e.isEmpty()) {
            const QString variable = QString::fromLatin1(env);
            got = Source{e, variable, SettingError::Source::Environment, variable, {}, 0};
        } else if (const auto f = files.constFind(QLatin1String(key)); f != files.cend()) {
            got = *f;
        }
        if (got)
            origin.insert(QLatin1String(key), got->origin());
        return got;
    }
};

bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress a;
    return a.setAddress(host) && a.isLoopback();
}

std::optional<QString> checkURL(const QUrl &url, const QString &text, const QString &where)
{
    const QString head = QStringLiteral("The hub setting %1 (\"%2\") ").arg(where, text);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return head + QStringLiteral("is not an absolute URL such as https://hub.example.org.");
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http")) {
        if (!isLoopback(url.host()))
            return head
                + QStringLiteral("uses http; the hub must use https (http is accepted only for "
                                 "localhost and loopback addresses).");
    } else if (scheme != QLatin1String("https")) {
        return head + QStringLiteral("must use https.");
    }
    if (!(url.path().isEmpty() || url.path() == QLatin1String("/")) || url.hasQuery() || url.hasFragment())
        return head + QStringLiteral("must be the hub's address alone, without a path, query or fragment.");
    return std::nullopt;
}

// The hub's address and its CA.
std::optional<SettingError> readHub(const Sources &from, HubSettings &s)
{
    s.baseURL = HubSettings::defaultBaseURL();
    if (auto hub = from.pick("hub")) {
        s.hubChosen = true;
        const QString text = hub->value.trimmed();
        QUrl url(text, QUrl::StrictMode);
        if (auto err = checkURL(url, text, hub->where))
            return hub->error(*err);
        url.setPath(QString());
        s.baseURL = url;
    }
    if (auto ca = from.pick("ca-file")) {
        // Absolute, so the video player finds the same file whatever its working folder.
        const QString file = QFileInfo(ca->value).absoluteFilePath();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return ca->error(QStringLiteral("The CA file setting %1 (\"%2\") can't be read: %3.")
                                 .arg(ca->where, ca->value, f.errorString()));
        const QByteArray data = f.readAll();
        if (QSslCertificate::fromData(data, QSsl::Pem).isEmpty()
            && QSslCertificate::fromData(data, QSsl::Der).isEmpty())
            return ca->error(QStringLiteral("The CA file setting %1 (\"%2\") holds no certificate.")
                                 .arg(ca->where, ca->value));
        s.caFile = file;
    } else {
        s.caFile = droppedCA();
    }
    return std::nullopt;
}

// The rental screen's market and its lock.
std::optional<SettingError> readMarket(const Sources &from, HubSettings &s)
{
    if (auto m = from.pick("market")) {
        // A market's short name goes into the hub's query: letters, digits, dots and dashes.
        static const QRegularExpression slug(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$"));
        const QString v = m->value.trimmed();
        if (!v.isEmpty() && !slug.match(v).hasMatch())
            return m->error(QStringLiteral(
                "The market setting %1 (\"%2\") must be a market's short name such as quillbay-wa.")
                                .arg(m->where, m->value));
        s.market = v;
    }
    if (auto lock = from.pick("market-lock")) {
        const QString v = lock->value.trimmed().toLower();
        if (v != QLatin1String("on") && v != QLatin1String("off"))
            return lock->error(QStringLiteral("The market lock setting %1 (\"%2\") must be on or off.")
                                   .arg(lock->where, lock->value));
        s.marketLock = v == QLatin1String("on");
        if (s.marketLock && s.market.isEmpty())
            return lock->error(
                QStringLiteral("The market lock setting %1 needs a market= to lock the shop on.")
                    .arg(lock->where));
    }
    return std::nullopt;
}

// The viewer's part: the TV's edge and remote, the look, the language, captions.
std::optional<SettingError> readViewer(const Sources &from, ViewerSettings &s)
{
    if (auto o = from.pick("overscan")) {
        QString text = o->value.trimmed();
        if (text.endsWith(u'%'))
            text.chop(1);
        bool number = false;
        const double percent = text.toDouble(&number);
        if (!number || !(percent >= 0 && percent <= ViewerSettings::kMaxOverscan))
            return o->error(
                QStringLiteral("The overscan setting %1 (\"%2\") must be a percentage from 0 to %3.")
                    .arg(o->where, o->value)
                    .arg(ViewerSettings::kMaxOverscan));
        s.overscan = percent;
    }
    // Settings that are one of two words, the flag set by `on`.
    const struct {
        const char *option, *name, *first, *second, *on;
        bool ViewerSettings::*flag;
    } switches[] = {
        {"cec", "CEC", "on", "off", "on", &ViewerSettings::cec},
        {"cec-standby", "CEC standby", "pause", "off", "pause", &ViewerSettings::cecStandbyPauses},
        {"contrast", "contrast", "normal", "high", "high", &ViewerSettings::highContrast},
        {"motion", "motion", "full", "reduced", "reduced", &ViewerSettings::reducedMotion},
        {"captions", "captions", "on", "off", "on", &ViewerSettings::captions},
    };
    for (const auto &w : switches) {
        auto got = from.pick(w.option);
        if (!got)
            continue;
        const QString v = got->value.trimmed().toLower();
        if (v != QLatin1String(w.first) && v != QLatin1String(w.second))
            return got->error(QStringLiteral("The %1 setting %2 (\"%3\") must be %4 or %5.")
                                  .arg(QLatin1String(w.name), got->where, got->value, QLatin1String(w.first),
                                      QLatin1String(w.second)));
        s.*w.flag = v == QLatin1String(w.on);
    }
    if (auto lang = from.pick("language")) {
        // A language the screens are translated into, alone or with a region for dates and numbers.
        static const QRegularExpression form(
            QStringLiteral("^(en|es|fr)([_-][a-z]{2,4})?$"), QRegularExpression::CaseInsensitiveOption);
        const QString v = lang->value.trimmed();
        if (!form.match(v).hasMatch() || QLocale(v).language() == QLocale::C)
            return lang->error(
                QStringLiteral("The language setting %1 (\"%2\") must be en, es or fr, or a locale of one "
                               "of them such as es_MX.")
                    .arg(lang->where, lang->value));
        s.language = QLocale(v).name();
    }
    return std::nullopt;
}

QMutex currentLock;
std::optional<Settings> currentSettings;

} // namespace

QUrl HubSettings::defaultBaseURL()
{
    return QUrl(QStringLiteral("http://127.0.0.1:8742"));
}

QString HubSettings::caDropFolder()
{
    return QStringLiteral("/etc/quillbay");
}

QString Settings::userFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + kConfigName;
}

Settings::CommandLine Settings::commandLineIn(const QStringList &arguments)
{
    CommandLine out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        for (const Name &n : kNames) {
            const QString option = QStringLiteral("--") + QLatin1String(n.option);
            if (arguments[i] == option && i + 1 < arguments.size()) {
                out.insert(QLatin1String(n.option), arguments[++i]);
                break;
            }
            if (arguments[i].startsWith(option + u'=')) {
                out.insert(QLatin1String(n.option), arguments[i].mid(option.size() + 1));
                break;
            }
        }
    }
    return out;
}

std::variant<Settings, SettingError> Settings::load(const CommandLine &commandLine)
{
    Settings s;
    const Sources from{commandLine, readConfigs(), s.origin};
    if (auto err = readHub(from, s.hub))
        return *err;
    if (auto err = readViewer(from, s.viewer))
        return *err;
    if (auto err = readMarket(from, s.hub))
        return *err;
    const QHash<QString, Source> operatorFiles = readConfigs(true);
    if (const auto pin = operatorFiles.constFind(QStringLiteral("settings-pin"));
        pin != operatorFiles.cend()) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{0,12}$"));
        if (!digits.match(pin->value.trimmed()).hasMatch())
            return pin->error(
                QStringLiteral("The settings PIN %1 must be digits (at most 12).").arg(pin->where));
        s.settingsPin = pin->value.trimmed();
    }
    return s;
}

void Settings::setCurrent(const Settings &s)
{
    QMutexLocker lock(&currentLock);
    currentSettings = s;
}

Settings Settings::current()
{
    QMutexLocker lock(&currentLock);
    if (!currentSettings) {
        // Nobody set them: read the environment and the file. A broken setting leaves the base
        // URL empty, so every request fails as unresolvable instead of going somewhere unintended.
        auto loaded = load({});
        if (auto *s = std::get_if<Settings>(&loaded))
            currentSettings = *s;
        else
            currentSettings = Settings{};
    }
    return *currentSettings;
}
