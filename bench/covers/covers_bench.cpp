// Shelving a 200-tape page beside decoding that page: deriving every cover should cost no
// more than reading the JSON it came from.
#include "../support/hub_page.h"
#include "covers/cover.h"
#include "hub/records.h"
#include "state/qmlrecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

const QByteArray &body()
{
    static const QByteArray b = benchpage::hubPage200();
    return b;
}

// One page body, the demo hub's 200 tapes or the hostile one below.
using Page = const QByteArray &(*)();
const QByteArray &hostile();

void Decode(benchmark::State &state, Page page)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(hubread::pageBody(page()));
}

void Shelve(benchmark::State &state, Page page)
{
    const QList<Tape> tapes = hubread::pageBody(page())->items;
    for (auto _ : state)
        benchmark::DoNotOptimize(makeShelves(tapes));
}

// The floor under decoding: the JSON parse alone, no records built.
void JsonParse(benchmark::State &state, Page page)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(page()));
}

BENCHMARK_CAPTURE(Decode, page, body);
BENCHMARK_CAPTURE(Shelve, page, body);
BENCHMARK_CAPTURE(JsonParse, page, body);
// The hostile page (12 MB of combining accents): decoding and shelving must stay linear.
BENCHMARK_CAPTURE(Decode, hostile, hostile);
BENCHMARK_CAPTURE(Shelve, hostile, hostile);
BENCHMARK_CAPTURE(JsonParse, hostile, hostile);

// What a reload costs the GUI thread beyond shelving: the shown covers and shelf headers the
// models keep for QML (once per load).
void ShownCovers(benchmark::State &state)
{
    const QList<Tape> tapes = hubread::pageBody(body())->items;
    const QList<Shelf> shelves = makeShelves(tapes);
    for (auto _ : state) {
        QList<VHSCover> covers;
        QStringList headers;
        for (const Shelf &shelf : shelves) {
            for (const VHSCover &c : shelf.covers)
                covers.append(qmlrecords::shownCover(c));
            headers << qmlrecords::shown(shelf.name) << qmlrecords::shown(bodiesCaption(shelf.covers))
                    << yearSpan(shelf.covers);
        }
        benchmark::DoNotOptimize(covers);
        benchmark::DoNotOptimize(headers);
    }
}
BENCHMARK(ShownCovers);

const QByteArray &hostile()
{
    static const QByteArray b = benchpage::hostilePage200();
    return b;
}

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
    const auto d = rec.perIteration.find("Decode/page"), s = rec.perIteration.find("Shelve/page");
    const auto j = rec.perIteration.find("JsonParse/page");
    if (d != rec.perIteration.end() && s != rec.perIteration.end() && d->second > 0) {
        std::printf("200-tape page: %zu bytes, %lld tapes\n", size_t(body().size()),
            qint64(hubread::pageBody(body())->items.size()));
        std::printf("decode %.1f us, makeShelves %.1f us, ratio shelving/decoding %.2fx (target <= 1x)\n",
            d->second / 1e3, s->second / 1e3, s->second / d->second);
        if (j != rec.perIteration.end() && j->second > 0)
            std::printf(
                "JSON parse alone %.1f us, shelving/parse %.2fx\n", j->second / 1e3, s->second / j->second);
    }
    const auto hd = rec.perIteration.find("Decode/hostile"), hs = rec.perIteration.find("Shelve/hostile");
    const auto hj = rec.perIteration.find("JsonParse/hostile");
    if (hd != rec.perIteration.end() && hs != rec.perIteration.end() && hj != rec.perIteration.end())
        std::printf("hostile page: %zu bytes; parse %.1f ms, decode %.1f ms, shelving %.1f ms\n",
            size_t(hostile().size()), hj->second / 1e6, hd->second / 1e6, hs->second / 1e6);
    benchmark::Shutdown();
    return 0;
}
