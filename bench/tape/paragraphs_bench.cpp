// paragraphsOf over a 2 MB transcript beside the floor: a bare split of the same text into lines;
// and finding two searched words in its passages, which the reader does once more per load.
#include "screens/tape/paragraphs.h"
#include "screens/tape/transcriptmatch.h"
#include "transcript_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Built on the first call and kept for the whole process, so every benchmark reads the same text.
// main() calls this before the runs, which keeps generation out of the timings.
const QString &transcript()
{
    static const QString t = benchTranscript();
    return t;
}

void BM_BareSplit(benchmark::State &state)
{
    const QString &t = transcript();
    for (auto _ : state) {
        QStringList lines = t.split(u'\n', Qt::SkipEmptyParts);
        benchmark::DoNotOptimize(lines.data());
    }
    // QString holds two bytes per UTF-16 unit, so the throughput counts bytes in memory, not the
    // UTF-8 size main() prints.
    state.SetBytesProcessed(state.iterations() * t.size() * 2);
}

void BM_ParagraphsOf(benchmark::State &state)
{
    const QString &t = transcript();
    qsizetype n = 0;
    for (auto _ : state) {
        QStringList p = paragraphsOf(t, 420);
        n = p.size();
        benchmark::DoNotOptimize(p.data());
    }
    state.counters["paragraphs"] = double(n);
    state.SetBytesProcessed(state.iterations() * t.size() * 2);
}

void BM_MatchesIn(benchmark::State &state)
{
    // Static because the library may call this function several times while settling the iteration
    // count; the passages are cut once, outside the timed loop.
    static const QStringList passages = paragraphsOf(transcript(), 420);
    const QStringList words = searchWords(u"budget Gazebo");
    qsizetype n = 0;
    for (auto _ : state) {
        QList<TextMatch> m = matchesIn(passages, words);
        n = m.size();
        benchmark::DoNotOptimize(m.data());
    }
    state.counters["matches"] = double(n);
    state.SetBytesProcessed(state.iterations() * transcript().size() * 2);
}

BENCHMARK(BM_BareSplit)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ParagraphsOf)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MatchesIn)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prints the usual table, then the ratio of the two real times.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Real time by full benchmark name, in the unit each benchmark registered. The ratios hold
    // only while all three register the same unit.
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Aggregate rows such as mean or median are skipped; with repetitions, the last one's time
        // stays.
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration)
                ns[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    const QString &t = transcript();
    std::printf("transcript: %lld UTF-8 bytes, %lld lines\n", (long long)t.toUtf8().size(),
        (long long)t.count(u'\n'));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // MinTime(1.0) adds the "/min_time:1.000" suffix to the name, so changing it there means
    // changing these keys too. A benchmark that was filtered out is not found either, and its
    // ratio line is then left out.
    const auto split = reporter.ns.find("BM_BareSplit/min_time:1.000");
    const auto paras = reporter.ns.find("BM_ParagraphsOf/min_time:1.000");
    const auto matches = reporter.ns.find("BM_MatchesIn/min_time:1.000");
    if (split != reporter.ns.end() && paras != reporter.ns.end())
        std::printf("paragraphsOf / bare split: %.2fx (target <= 3x)\n", paras->second / split->second);
    if (split != reporter.ns.end() && matches != reporter.ns.end())
        std::printf("matchesIn / bare split: %.2fx\n", matches->second / split->second);
    benchmark::Shutdown();
    return 0;
}
