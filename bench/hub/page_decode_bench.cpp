// Reading a 200-tape page body into a TapePage, against Qt's bare JSON parse of the same bytes.
#include "../support/hub_page.h"
#include "hub/records.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Times the full decode of one page and the bare JSON parse of it, then prints the first as a
// multiple of the second. Both benchmarks read the same buffer, built on first use and shared from
// then on. The reporter keeps a CPU time under each function name during the run, and main divides
// the two once the run is over.
const QByteArray &body()
{
    static const QByteArray b = benchpage::hubPage200();
    return b;
}

void BareParse(benchmark::State &state)
{
    for (auto _ : state) {
        // The document lives inside the loop, so freeing it is timed along with building it.
        QJsonDocument doc = QJsonDocument::fromJson(body());
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * body().size());
}
// The reporter stores times in this unit, and main prints them as us without converting.
BENCHMARK(BareParse)->Unit(benchmark::kMicrosecond);

void DecodePage(benchmark::State &state)
{
    for (auto _ : state) {
        std::optional<TapePage> page = hubread::pageBody(body());
        if (!page || page->items.size() != 200)
            state.SkipWithError("page did not decode");
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(state.iterations() * body().size());
}
BENCHMARK(DecodePage)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpu;
    // Names whose median has come in, so that a single run cannot overwrite it.
    std::set<std::string> median;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // one figure per benchmark: the run itself, or the median when repeated
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Iteration && !median.count(r.run_name.function_name))
                cpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                cpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
                median.insert(r.run_name.function_name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark filtered out on the command line reads as 0 here, and the ratio is then skipped.
    // With 200 us bare and 300 us decoding it is 1.50x.
    const double bare = reporter.cpu["BareParse"], decode = reporter.cpu["DecodePage"];
    std::printf("\npage body: %lld bytes, 200 tapes\n", static_cast<long long>(body().size()));
    if (bare > 0 && decode > 0)
        std::printf("bare QJsonDocument::fromJson: %.1f us; decode to TapePage: %.1f us; ratio %.2fx (target "
                    "<= 2x)\n",
            bare, decode, decode / bare);
    benchmark::Shutdown();
    return 0;
}
