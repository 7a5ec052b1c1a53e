// What checking the full-text index against its manifest costs: writing the
// manifest of a whole index (the first commit after an upgrade), writing it
// after a commit that added one small segment (every commit), reading every
// file to compare checksums (vesk check, the desktop program's start), and
// the stat of every file when the files stand as the writer recorded them
// (a search that opens the index).
//
// Environment:
//   VESK_BENCH_ITEMS  items of the synthetic index (default 1,000,000)
//   VESK_BENCH_DIR    working folder (default: a temporary folder); an index
//                     of as many items left there by an earlier run is reused
#include "search/IndexLayout.h"
#include "search/IndexManifest.h"
#include "search/IndexWriterHolder.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

struct Index {
    std::unique_ptr<QTemporaryDir> temporary;
    QString folder;
    qint64 items = 0;
    qint64 bytes = 0;
};

// Items of 10 to 40 words drawn from 60,000 made-up words, about the size
// of the sample books' items.
QString ItemText(QRandomGenerator& random)
{
    QString text;
    const int words = 10 + random.bounded(31);
    for (int w = 0; w < words; ++w) {
        const quint32 word = random.bounded(60000);
        text += QString::number(word, 36) + QStringLiteral(" ");
    }
    return text;
}

const Index& TheIndex()
{
    static const Index index = [] {
        Index made;
        made.items = qEnvironmentVariableIntValue("VESK_BENCH_ITEMS");
        if (made.items <= 0)
            made.items = 1000000;
        QString base = qEnvironmentVariable("VESK_BENCH_DIR");
        if (base.isEmpty()) {
            made.temporary = std::make_unique<QTemporaryDir>();
            base = made.temporary->path();
        }
        made.folder = QDir(base).filePath(QStringLiteral("Indices-%1").arg(made.items));
        if (!QFileInfo::exists(QDir(made.folder).filePath(vesk::IndexManifest::kFileName))) {
            QDir(made.folder).removeRecursively();
            vesk::IndexWriterHolder writer;
            if (!writer.Open(made.folder)) {
                std::fprintf(stderr, "%s\n", qPrintable(writer.LastError()));
                std::exit(1);
            }
            QRandomGenerator random(28);
            for (qint64 i = 0; i < made.items; ++i) {
                auto document = vesk::index::MakeItemDocument(static_cast<int>(i / 10000) + 1, static_cast<int>(i % 10000),
                                                              ItemText(random), {});
                writer.Add(*document);
            }
            if (!writer.Finish()) {
                std::fprintf(stderr, "%s\n", qPrintable(writer.LastError()));
                std::exit(1);
            }
        }
        for (const QFileInfo& file : QDir(made.folder).entryInfoList(QDir::Files))
            made.bytes += file.size();
        return made;
    }();
    return index;
}

void Report(benchmark::State& state, const Index& index)
{
    state.counters["items"] = static_cast<double>(index.items);
    state.counters["index_MB"] = static_cast<double>(index.bytes) / (1024.0 * 1024.0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * index.bytes);
}

void BM_VerifyEveryFile(benchmark::State& state)
{
    const Index& index = TheIndex();
    for (auto _ : state)
        benchmark::DoNotOptimize(vesk::IndexManifest::Damage(index.folder, false, vesk::IndexManifest::Verify::Everything));
    Report(state, index);
}
BENCHMARK(BM_VerifyEveryFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CheckUnchangedIndex(benchmark::State& state)
{
    const Index& index = TheIndex();
    vesk::IndexManifest::Write(index.folder, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(vesk::IndexManifest::Damage(index.folder, false));
    state.counters["items"] = static_cast<double>(index.items);
}
BENCHMARK(BM_CheckUnchangedIndex)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteWholeManifest(benchmark::State& state)
{
    const Index& index = TheIndex();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(QDir(index.folder).filePath(vesk::IndexManifest::kFileName));
        state.ResumeTiming();
        vesk::IndexManifest::Write(index.folder, true);
    }
    Report(state, index);
}
BENCHMARK(BM_WriteWholeManifest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteManifestAfterACommit(benchmark::State& state)
{
    const Index& index = TheIndex();
    vesk::IndexManifest::Write(index.folder, true);
    for (auto _ : state)
        vesk::IndexManifest::Write(index.folder, true);
    state.counters["items"] = static_cast<double>(index.items);
}
BENCHMARK(BM_WriteManifestAfterACommit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
