#pragma once
// The hub's JSON records. Plain values, built only by the readers below (and NewsStatus::placeholder).
// Gadgets, so the screens read their fields by name with types (the QML names are given in
// state/qmlrecords.h); only what a screen reads is a property.
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

struct StationChannel {
    QString label;
    QString path;
    bool operator==(const StationChannel &) const = default;
};

struct NewsStatus {
    Q_GADGET
    Q_PROPERTY(bool towerLive MEMBER towerLive)
    Q_PROPERTY(QString tagline MEMBER tagline)
    Q_PROPERTY(QString programTitle MEMBER programTitle)
    Q_PROPERTY(QString programNote MEMBER programNote)
    Q_PROPERTY(QString nextBroadcast MEMBER nextBroadcast)
    Q_PROPERTY(QString nextBroadcastLabel MEMBER nextBroadcastLabel)
    Q_PROPERTY(QStringList ticker MEMBER ticker)
public:
    bool towerLive = false;
    bool takeover = false;
    QString hlsURL = QStringLiteral("/live/news/index.m3u8");
    QString mode = QStringLiteral("hls");
    QString youtubeID;
    QString tagline;
    QString programTitle;
    QString programNote;
    QString nextBroadcast;
    QString nextBroadcastLabel;
    QList<QString> ticker;
    QMap<QString, StationChannel> channels;

    static const NewsStatus &placeholder();
    bool operator==(const NewsStatus &) const = default;
};

struct TapeMarket {
    Q_GADGET
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(qint64 tapes MEMBER tapes)
public:
    QString slug;
    QString name;
    QString stateCode;
    qint64 tapes = 0;

    // name cut at its first comma (empty pieces dropped); the whole name when nothing remains
    QString shortName() const;
    bool operator==(const TapeMarket &) const = default;
};

struct CatalogSummary {
    Q_GADGET
    Q_PROPERTY(qint64 tapes MEMBER tapes)
    // the markets as a list QML takes as an array of tapeMarket
    Q_PROPERTY(QVariantList markets READ marketList)
public:
    qint64 tapes = 0;
    QList<TapeMarket> markets;
    QVariantList marketList() const;
    bool operator==(const CatalogSummary &) const = default;
};

struct TVStatus {
    Q_GADGET
    Q_PROPERTY(NewsStatus news MEMBER news)
    Q_PROPERTY(CatalogSummary reelhaven MEMBER reelhaven)
public:
    NewsStatus news;
    CatalogSummary reelhaven;
    bool operator==(const TVStatus &) const = default;
};

struct TapeBody {
    QString slug;
    QString name;
    QString kind;
    bool operator==(const TapeBody &) const = default;
};

struct TapeDocument {
    qint64 id = 0;
    QString kind;
    QString title;
    QString mimeType;
    QString url;
    bool operator==(const TapeDocument &) const = default;
};

struct Tape {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(TapeMarket market MEMBER market)
    Q_PROPERTY(QString streamURLPath MEMBER streamURLPath)
    Q_PROPERTY(bool hasTranscript MEMBER hasTranscript)
    Q_PROPERTY(QString location MEMBER location)
    Q_PROPERTY(int documentCount READ documentCount)
public:
    qint64 id = 0;
    QString title;
    std::optional<QString> meetingDate;
    TapeMarket market;
    std::optional<TapeBody> body;
    QString streamURLPath; // "stream_url"
    qint64 sizeBytes = 0;
    bool hasAgenda = false;
    bool hasTranscript = false;
    QString sourceURL; // "video_url"
    QString location;
    QList<TapeDocument> documents;

    int documentCount() const { return int(documents.size()); }
    // a tape is its id: equal ids are the same tape whatever the other fields hold
    bool operator==(const Tape &o) const { return id == o.id; }
};

// Every field equal, where a newer record of the same tape must count as a change.
bool sameRecord(const Tape &, const Tape &);

// A QML property tells its bindings of a new value only when the metatype finds it unequal to
// the old one: there a tape compares as a record, or a newer record of a tape shown (the full
// record after the list's, a corrected title) would never reach the screen.
template <> struct QtPrivate::QEqualityOperatorForType<Tape, true> {
    static bool equals(const QMetaTypeInterface *, const void *a, const void *b)
    {
        return sameRecord(*static_cast<const Tape *>(a), *static_cast<const Tape *>(b));
    }
};

struct TapePage {
    qint64 total = 0;
    qint64 page = 1;
    qint64 perPage = 60;
    QList<Tape> items;
};

struct TranscriptResult {
    QString status = QStringLiteral("none");
    QString text;
    qint64 words = 0;
    bool operator==(const TranscriptResult &) const = default;
};

size_t qHash(const StationChannel &, size_t seed = 0) noexcept;
size_t qHash(const TapeMarket &, size_t seed = 0) noexcept;
size_t qHash(const TapeBody &, size_t seed = 0) noexcept;
size_t qHash(const TapeDocument &, size_t seed = 0) noexcept;
size_t qHash(const Tape &, size_t seed = 0) noexcept;

// A station number read as a decimal integer (optional sign, ASCII digits, 64-bit range);
// anything else sorts as 99. The tuner strip's order, and so which stations a news block keeps.
qint64 stationSortKey(const QString &number);

// What a news block keeps of the hub's texts, in UTF-16 units, cut between graphemes with an
// ellipsis; more is never shown and would only cost text layout on the GUI thread. The
// strip's stations are the news station and at most kChannels more (the first in strip order).
namespace newslimits {
constexpr qsizetype kChannels = 98;
constexpr qsizetype kStationNumber = 24;
constexpr qsizetype kStationLabel = 80;
constexpr qsizetype kText = 400; // title, note, tagline, the broadcast's label, ...
constexpr qsizetype kTickerLines = 24;
constexpr qsizetype kTickerLine = 280;
constexpr qsizetype kAddress = 4096; // a longer stream path or address counts as missing
} // namespace newslimits

// Readers. A record reader fails (nullopt) only when the value is not a JSON object;
// every other defect takes the field's default.
namespace hubread {
std::optional<TVStatus> status(const QJsonValue &);
// Bounded by newslimits.
std::optional<NewsStatus> news(const QJsonValue &);
std::optional<StationChannel> channel(const QJsonValue &);
std::optional<CatalogSummary> catalog(const QJsonValue &);
std::optional<TapeMarket> market(const QJsonValue &);
std::optional<TapePage> page(const QJsonValue &);
std::optional<Tape> tape(const QJsonValue &);
std::optional<TapeBody> body(const QJsonValue &);
std::optional<TapeDocument> document(const QJsonValue &);
std::optional<TranscriptResult> transcript(const QJsonValue &);

// Whole bodies: nullopt when the bytes are not JSON or the top level is not an object.
// Integers keep all 64 bits (a JSON integer beyond 2^53 keeps its digits).
std::optional<TVStatus> statusBody(const QByteArray &);
std::optional<TapePage> pageBody(const QByteArray &);
std::optional<Tape> tapeBody(const QByteArray &);
std::optional<TranscriptResult> transcriptBody(const QByteArray &);
} // namespace hubread

// Records as JSON objects keyed by field name (towerLive, hlsURL, streamURLPath, ...);
// meetingDate and body are null when absent, channels an object of {label, path}.
// quillbay-inspect prints these.
namespace hubjson {
QJsonObject toJson(const TVStatus &);
QJsonObject toJson(const NewsStatus &);
QJsonObject toJson(const CatalogSummary &);
QJsonObject toJson(const TapeMarket &);
QJsonObject toJson(const TapePage &);
QJsonObject toJson(const Tape &);
QJsonObject toJson(const TapeBody &);
QJsonObject toJson(const TapeDocument &);
QJsonObject toJson(const TranscriptResult &);
} // namespace hubjson
