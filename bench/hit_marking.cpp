// The snippets of 1,000 hits in process, as vesk search makes them: the words
// marked by analysing every word for its forms, against marking the words at
// the positions where the index holds the query's words (the positions read
// in the timed loop too). A fresh marker each time, so nothing analysed in
// an earlier round is reused.
//   VESK_BENCH_LIBRARY  a library folder with a catalogue and index, such as
//                       the one ./run.sh --prepare leaves in library/
//   VESK_BENCH_QUERY    the query (default الله)
#include "base/DataPaths.h"
#include "base/Reporter.h"
#include "search/HighlightHits.h"
#include "search/HitPositions.h"
#include "search/HitSnippet.h"
#include "search/IndexLayout.h"
#include "search/IndexSearch.h"
#include "store/CatalogueFile.h"
#include "store/ItemTexts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr qsizetype kContext = 60;

class SilentSink : public vesk::CollectingResultSink, public IReporter {
public:
    void ShowMessage(const QString&, MessageKind) override {}
};

// The hits of the query and the texts of their items, read once.
struct Hits {
    std::shared_ptr<SilentSink> sink = std::make_shared<SilentSink>();
    vesk::SearchState state;
    std::vector<QString> texts;
    std::vector<int32_t> documents;
};

Hits& TheHits()
{
    static Hits* hits = [] {
        const QString folder = qEnvironmentVariable("VESK_BENCH_LIBRARY");
        if (folder.isEmpty()) {
            std::fprintf(stderr, "Set VESK_BENCH_LIBRARY to a library folder (./run.sh --prepare makes library/).\n");
            std::exit(2);
        }
        DataPaths::SetWorkingFolder(folder);
        if (OpenCatalogue() != 0) {
            std::fprintf(stderr, "No catalogue in %s.\n", qPrintable(folder));
            std::exit(2);
        }
        auto* made = new Hits;
        SetReporter(made->sink);
        made->state.fields = {QStringLiteral("Title"), QStringLiteral("Text")};
        made->state.target = made->sink.get();
        const QString query = qEnvironmentVariable("VESK_BENCH_QUERY", QStringLiteral("الله"));
        if (vesk::Search(made->state, query) != vesk::SearchDone || made->sink->hits.empty()) {
            std::fprintf(stderr, "The query found nothing in %s.\n", qPrintable(folder));
            std::exit(2);
        }
        ItemTexts texts;
        for (const vesk::SearchHit& hit : made->sink->hits) {
            made->texts.push_back(texts.Of(hit.bookId, hit.itemNo));
            made->documents.push_back(hit.document);
        }
        return made;
    }();
    return *hits;
}

void BM_SnippetsByAnalysis(benchmark::State& state)
{
    Hits& hits = TheHits();
    for (auto _ : state) {
        vesk::HitMarker marker(vesk::LastRewrittenQuery(hits.state));
        for (const QString& text : hits.texts)
            benchmark::DoNotOptimize(vesk::BracketedSnippet(marker.FirstSnippetStretch(text, kContext), kContext));
    }
    state.counters["hits"] = static_cast<double>(hits.texts.size());
}

void BM_SnippetsAtPositions(benchmark::State& state)
{
    Hits& hits = TheHits();
    for (auto _ : state) {
        vesk::HitMarker marker(vesk::LastRewrittenQuery(hits.state));
        const auto positions = vesk::WordPositions(*hits.state.index.OpenReader(), vesk::index::kFieldText,
                                                   marker.Words(), hits.documents);
        for (size_t i = 0; i < hits.texts.size(); ++i) {
            benchmark::DoNotOptimize(
                vesk::BracketedSnippet(marker.FirstSnippetStretchAt(hits.texts[i], kContext, positions[i]), kContext));
        }
    }
    state.counters["hits"] = static_cast<double>(hits.texts.size());
}

BENCHMARK(BM_SnippetsByAnalysis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnippetsAtPositions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
