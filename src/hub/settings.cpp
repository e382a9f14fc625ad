// Where the hub is, which extra CA to trust and how far the TV crops: command line, then
// environment, then the config files. Refuses plain http except on loopback, so a typo can't send traffic in the clear.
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
#include <optional>

namespace {

struct Source {
    QString value;
    QString where;   // how the setting is named where it came from
    QString from;    // the option, the variable or the file's path
};

const QString kConfigName = QStringLiteral("quillbay/quillbaytv.conf");

// key=value lines; '#' and ';' start comments; [sections] are ignored.
void readConfig(const QString &path, QHash<QString, Source> &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    while (!in.atEnd()) {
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
        out.insert(key, Source{value, key + QStringLiteral("= in ") + path, path});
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
    const QStringList files = dir.entryList({QStringLiteral("*.pem"), QStringLiteral("*.crt")},
                                            QDir::Files | QDir::Readable, QDir::Name);
    return files.isEmpty() ? QString() : dir.absoluteFilePath(files.first());
}

std::optional<QString> argumentValue(const QStringList &args, const QString &name)
{
    std::optional<QString> found;
    const QString prefix = name + u'=';
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == name && i + 1 < args.size())
            found = args[++i];
        else if (args[i].startsWith(prefix))
            found = args[i].mid(prefix.size());
    }
    return found;
}

std::optional<Source> pick(const QStringList &args, const char *option, const char *env,
                           const QHash<QString, Source> &file, const char *key)
{
    if (auto v = argumentValue(args, QString::fromLatin1(option)))
        return Source{*v, QString::fromLatin1(option), QString::fromLatin1(option)};
    const QString e = qEnvironmentVariable(env);
    if (!e.isEmpty())
        return Source{e, QString::fromLatin1(env), QString::fromLatin1(env)};
    return file.contains(QLatin1String(key)) ? std::optional(file.value(QLatin1String(key))) : std::nullopt;
}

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
            return head + QStringLiteral("uses http; the hub must use https (http is accepted only for "
                                         "localhost and loopback addresses).");
    } else if (scheme != QLatin1String("https")) {
        return head + QStringLiteral("must use https.");
    }
    if (!(url.path().isEmpty() || url.path() == QLatin1String("/")) || url.hasQuery() || url.hasFragment())
        return head + QStringLiteral("must be the hub's address alone, without a path, query or fragment.");
    return std::nullopt;
}

QMutex currentLock;
std::optional<HubSettings> currentSettings;

} // namespace

QUrl HubSettings::defaultBaseURL() { return QUrl(QStringLiteral("http://127.0.0.1:8742")); }

QString HubSettings::caDropFolder() { return QStringLiteral("/etc/quillbay"); }

QString HubSettings::userFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + kConfigName;
}

std::variant<HubSettings, QString> HubSettings::load(const QStringList &arguments)
{
    const QHash<QString, Source> file = readConfigs();

    HubSettings s;
    s.baseURL = defaultBaseURL();
    // Every source read below says where it came from.
    auto pick = [&](const QStringList &args, const char *option, const char *env,
                    const QHash<QString, Source> &f, const char *key) {
        auto got = ::pick(args, option, env, f, key);
        if (got)
            s.origin.insert(QLatin1String(key), got->from);
        return got;
    };
    if (auto hub = pick(arguments, "--hub", "QUILLBAY_HUB", file, "hub")) {
        s.hubChosen = true;
        const QString text = hub->value.trimmed();
        QUrl url(text, QUrl::StrictMode);
        if (auto err = checkURL(url, text, hub->where))
            return *err;
        url.setPath(QString());
        s.baseURL = url;
    }
    if (auto ca = pick(arguments, "--ca-file", "QUILLBAY_CA_FILE", file, "ca_file")) {
        // Absolute, so the video player finds the same file whatever its working folder.
        const QString file = QFileInfo(ca->value).absoluteFilePath();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("The CA file setting %1 (\"%2\") can't be read: %3.")
                .arg(ca->where, ca->value, f.errorString());
        const QByteArray data = f.readAll();
        if (QSslCertificate::fromData(data, QSsl::Pem).isEmpty()
            && QSslCertificate::fromData(data, QSsl::Der).isEmpty())
            return QStringLiteral("The CA file setting %1 (\"%2\") holds no certificate.")
                .arg(ca->where, ca->value);
        s.caFile = file;
    } else {
        s.caFile = droppedCA();
    }
    if (auto o = pick(arguments, "--overscan", "QUILLBAY_OVERSCAN", file, "overscan")) {
        QString text = o->value.trimmed();
        if (text.endsWith(u'%'))
            text.chop(1);
        bool number = false;
        const double percent = text.toDouble(&number);
        if (!number || !(percent >= 0 && percent <= kMaxOverscan))
            return QStringLiteral("The overscan setting %1 (\"%2\") must be a percentage from 0 to %3.")
                .arg(o->where, o->value).arg(kMaxOverscan);
        s.overscan = percent;
    }
    // Settings that are one of two words, the flag set by `on`.
    const struct {
        const char *option, *env, *key, *name, *first, *second, *on;
        bool HubSettings::*flag;
    } switches[] = {
        {"--cec", "QUILLBAY_CEC", "cec", "CEC", "on", "off", "on", &HubSettings::cec},
        {"--cec-standby", "QUILLBAY_CEC_STANDBY", "cec-standby", "CEC standby", "pause", "off", "pause",
         &HubSettings::cecStandbyPauses},
        {"--contrast", "QUILLBAY_CONTRAST", "contrast", "contrast", "normal", "high", "high", &HubSettings::highContrast},
        {"--motion", "QUILLBAY_MOTION", "motion", "motion", "full", "reduced", "reduced", &HubSettings::reducedMotion},
        {"--captions", "QUILLBAY_CAPTIONS", "captions", "captions", "on", "off", "on", &HubSettings::captions},
    };
    for (const auto &w : switches) {
        auto got = pick(arguments, w.option, w.env, file, w.key);
        if (!got)
            continue;
        const QString v = got->value.trimmed().toLower();
        if (v != QLatin1String(w.first) && v != QLatin1String(w.second))
            return QStringLiteral("The %1 setting %2 (\"%3\") must be %4 or %5.")
                .arg(QLatin1String(w.name), got->where, got->value, QLatin1String(w.first), QLatin1String(w.second));
        s.*w.flag = v == QLatin1String(w.on);
    }
    if (auto lang = pick(arguments, "--language", "QUILLBAY_LANGUAGE", file, "language")) {
        // A language the screens are translated into, alone or with a region for dates and numbers.
        static const QRegularExpression form(QStringLiteral("^(en|es|fr)([_-][a-z]{2,4})?$"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QString v = lang->value.trimmed();
        if (!form.match(v).hasMatch() || QLocale(v).language() == QLocale::C)
            return QStringLiteral("The language setting %1 (\"%2\") must be en, es or fr, or a locale of one "
                                  "of them such as es_MX.")
                .arg(lang->where, lang->value);
        s.language = QLocale(v).name();
    }
    if (auto m = pick(arguments, "--market", "QUILLBAY_MARKET", file, "market")) {
        // A market's short name goes into the hub's query: letters, digits, dots and dashes.
        static const QRegularExpression slug(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,63}$"));
        const QString v = m->value.trimmed();
        if (!v.isEmpty() && !slug.match(v).hasMatch())
            return QStringLiteral("The market setting %1 (\"%2\") must be a market's short name such as quillbay-wa.")
                .arg(m->where, m->value);
        s.market = v;
    }
    QString lockWhere;
    if (auto lock = pick(arguments, "--market-lock", "QUILLBAY_MARKET_LOCK", file, "market-lock")) {
        lockWhere = lock->where;
        const QString v = lock->value.trimmed().toLower();
        if (v != QLatin1String("on") && v != QLatin1String("off"))
            return QStringLiteral("The market lock setting %1 (\"%2\") must be on or off.").arg(lock->where, lock->value);
        s.marketLock = v == QLatin1String("on");
    }
    if (s.marketLock && s.market.isEmpty())
        return QStringLiteral("The market lock setting %1 needs a market= to lock the shop on.")
            .arg(lockWhere);
    const QHash<QString, Source> operatorFiles = readConfigs(true);
    if (operatorFiles.contains(QStringLiteral("settings-pin"))) {
        const Source pin = operatorFiles.value(QStringLiteral("settings-pin"));
        static const QRegularExpression digits(QStringLiteral("^[0-9]{0,12}$"));
        if (!digits.match(pin.value.trimmed()).hasMatch())
            return QStringLiteral("The settings PIN %1 must be digits (at most 12).").arg(pin.where);
        s.settingsPin = pin.value.trimmed();
    }
    return s;
}

void HubSettings::setCurrent(const HubSettings &s)
{
    QMutexLocker lock(&currentLock);
    currentSettings = s;
}

HubSettings HubSettings::current()
{
    QMutexLocker lock(&currentLock);
    if (!currentSettings) {
        // Nobody set them: read the environment and the file. A broken setting leaves the base
        // URL empty, so every request fails as unresolvable instead of going somewhere unintended.
        auto loaded = load({});
        if (auto *s = std::get_if<HubSettings>(&loaded))
            currentSettings = *s;
        else
            currentSettings = HubSettings{};
    }
    return *currentSettings;
}
