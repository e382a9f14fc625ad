// Shelving a 200-tape page beside decoding that page: deriving every cover should cost no
// more than reading the JSON it came from.
#include "covers/cover.h"
#include "hub/records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// A page shaped like a real catalogue: mixed bodies, dates with and without time, a few
// documents per tape, some titles outside ASCII.
QByteArray pageOf200()
{
    const char *bodies[][3] = {
        {"ridgefield-planning-board", "Ridgefield Planning Board", "board"},
        {"harbor-commission", "Harbor Commission", "commission"},
        {"city-council", "City Council", "council"},
        {"finance-committee", "Finance Committee", "committee"},
        {"", "Zoning Board of Appeals", "board"},
        {"parks-rec", "", "commission"},
    };
    const char *meetings[] = {"Regular Meeting", "Special Meeting", "Work Session", "Budget Hearing",
                              "Public Hearing", "Caf\u00e9 Permits \u2014 Review", "Annual Organizational Meeting"};
    QJsonArray items;
    for (int i = 0; i < 200; ++i) {
        const auto &b = bodies[i % 6];
        QJsonObject tape{
            {"id", 1000 + i * 37},
            {"title", QStringLiteral("%1 \u2013 %2").arg(QString::fromUtf8(b[1][0] ? b[1] : "Parks & Recreation"),
                                                          QString::fromUtf8(meetings[i % 7]))},
            {"meeting_date", i % 5 == 0 ? QStringLiteral("2021-%1-%2T18:30:00Z").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0'))
                                        : QStringLiteral("20%1-%2-%3").arg(10 + i % 14).arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0'))},
            {"market", QJsonObject{{"slug", "ridgefield-ct"}, {"name", "Ridgefield, CT"}, {"state_code", "CT"}, {"tapes", 200}}},
            {"stream_url", QStringLiteral("/media/tapes/%1/index.m3u8").arg(1000 + i * 37)},
            {"size_bytes", qint64(734003200) + i * 1048576},
            {"has_agenda", i % 3 == 0},
            {"has_transcript", i % 2 == 0},
            {"video_url", QStringLiteral("https://video.example.org/watch/%1").arg(i)},
            {"location", "Town Hall, Room 2"},
            {"documents", QJsonArray{QJsonObject{{"id", i * 2}, {"kind", "agenda"}, {"title", "Agenda"},
                                                 {"mime_type", "application/pdf"}, {"url", "/docs/agenda.pdf"}},
                                     QJsonObject{{"id", i * 2 + 1}, {"kind", "minutes"}, {"title", "Minutes"},
                                                 {"mime_type", "application/pdf"}, {"url", "/docs/minutes.pdf"}}}},
        };
        if (i % 7 != 6)
            tape.insert("body", QJsonObject{{"slug", b[0]}, {"name", b[1]}, {"kind", b[2]}});
        items.append(tape);
    }
    return QJsonDocument(QJsonObject{{"total", 200}, {"page", 1}, {"per_page", 200}, {"items", items}})
        .toJson(QJsonDocument::Compact);
}

const QByteArray &body()
{
    static const QByteArray b = pageOf200();
    return b;
}

void DecodePage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(hubread::pageBody(body()));
}
BENCHMARK(DecodePage);

void MakeShelves(benchmark::State &state)
{
    const QList<Tape> tapes = hubread::pageBody(body())->items;
    for (auto _ : state)
        benchmark::DoNotOptimize(makeShelves(tapes));
}
BENCHMARK(MakeShelves);

// What a reload costs the GUI thread beyond shelving: the shelf maps QML reads (once per load).
void QmlMaps(benchmark::State &state)
{
    const QList<Tape> tapes = hubread::pageBody(body())->items;
    const QList<Shelf> shelves = makeShelves(tapes);
    for (auto _ : state) {
        QVariantList s;
        for (const Shelf &shelf : shelves) {
            QVariantList covers;
            for (const VHSCover &c : shelf.covers)
                covers.append(coverjson::toVariantMap(c));
            s.append(QVariantMap{{"name", shelf.name}, {"covers", covers},
                                 {"bodiesCaption", bodiesCaption(shelf.covers)}, {"yearSpan", yearSpan(shelf.covers)}});
        }
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(QmlMaps);

// The floor under decoding: the JSON parse alone, no records built.
void JsonParseOnly(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(body()));
}
BENCHMARK(JsonParseOnly);

class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration)
                perIteration[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perIteration;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Recorder rec;
    benchmark::RunSpecifiedBenchmarks(&rec);
    const auto d = rec.perIteration.find("DecodePage"), s = rec.perIteration.find("MakeShelves");
    const auto j = rec.perIteration.find("JsonParseOnly");
    if (d != rec.perIteration.end() && s != rec.perIteration.end() && d->second > 0) {
        std::printf("200-tape page: %zu bytes, %lld tapes\n", size_t(body().size()),
                    qint64(hubread::pageBody(body())->items.size()));
        std::printf("decode %.1f us, makeShelves %.1f us, ratio shelving/decoding %.2fx (target <= 1x)\n",
                    d->second / 1e3, s->second / 1e3, s->second / d->second);
        if (j != rec.perIteration.end() && j->second > 0)
            std::printf("JSON parse alone %.1f us, shelving/parse %.2fx\n", j->second / 1e3, s->second / j->second);
    }
    benchmark::Shutdown();
    return 0;
}
