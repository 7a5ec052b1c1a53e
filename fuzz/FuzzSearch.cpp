// libFuzzer entry for queries: any byte string, read as UTF-8, must be
// parsed and searched on a small index, and its hits marked in their items,
// without crash, leak or hang. The index is built once from the sample books
// of the tests. The first byte picks the fields and the word-form mode.
#include "base/DataPaths.h"
#include "base/Reporter.h"
#include "search/BookImporter.h"
#include "search/HighlightHits.h"
#include "search/IndexSearch.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Hits marked per query.
constexpr size_t kMarkedHits = 8;

class SilentReporter : public IReporter {
public:
    void ShowMessage(const QString&, MessageKind) override {}
};

vesk::CollectingResultSink& ResultSink()
{
    static vesk::CollectingResultSink sink;
    return sink;
}

[[noreturn]] void Abort(const char* what)
{
    std::fprintf(stderr, "fuzz_search: %s\n", what);
    std::abort();
}

} // namespace

// The search library loses memory of its own that nothing outside it can
// free: its query parser on many syntax errors (clauses built so far,
// unescaped terms) and with every fuzzy term, and its searcher the scorers
// of a query whose first required group matches nothing ("كتاب AND الله"
// with word forms). Leaks are reported only outside those two calls; run
// with ASAN_OPTIONS=fast_unwind_on_malloc=0:malloc_context_size=255: the
// names are matched against the whole call stack of a leak, which nested
// groups make deep.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:lucene::queryParser::QueryParser::parse\n"
           "leak:lucene::search::IndexSearcher::_search\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        Abort("no temporary folder");
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    DataPaths::SetWorkingFolder(folder.path());
    QDir().mkpath(DataPaths::DataFolder());
    SetReporter(std::make_shared<SilentReporter>());
    if (OpenCatalogue() != 0)
        Abort("cannot create the catalogue");
    vesk::BookImporter importer;
    const QDir books(QStringLiteral(VESK_SAMPLE_BOOKS));
    for (const QString& name : books.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        if (importer.ImportBook(books.filePath(name)) <= 0)
            Abort(importer.LastError().toLocal8Bit().constData());
    }
    if (!importer.Finish())
        Abort("cannot finish the index");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    const uint8_t mode = data[0];
    const QString query = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    vesk::SearchState state;
    state.fields = {QStringLiteral("Text")};
    if (mode & 1)
        state.fields << QStringLiteral("Title");
    if (mode & 2)
        state.fields << QStringLiteral("Footnote");
    state.exact = mode & 4;
    vesk::CollectingResultSink& sink = ResultSink();
    sink.hits.clear();
    state.target = &sink;
    if (vesk::Search(state, query) != vesk::SearchDone)
        return 0;
    const CL_NS(search)::Query* marking = vesk::LastRewrittenQuery(state);
    for (size_t i = 0; i < sink.hits.size() && i < kMarkedHits; ++i) {
        const QString item = Catalogue::GetItemText(sink.hits[i].bookId, sink.hits[i].itemNo);
        vesk::HighlightHits(item, marking);
        vesk::FirstMarkedStretch(item, marking);
    }
    return 0;
}
