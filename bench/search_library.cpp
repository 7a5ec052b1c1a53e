// Import throughput, index size and search latency of the full-text index on
// the sample library (or on a synthetic library of many copies of it), with a
// brute-force scan (ripgrep over the book files) and SQLite FTS5 over the same
// folded text for comparison.
//
// Environment:
//   VESK_SAMPLE_BOOKS  the sample builder's output folder (books.txt, books/); required
//   VESK_BENCH_COPIES  copies of the sample to import (default 1; 32 gives about a million items)
//   VESK_BENCH_DIR     working folder (default: a temporary folder)
//   VESK_BENCH_FTS     0: no FTS5 table (its build reads every item back; for very large libraries)
//   VESK_BENCH_REUSE   1: search the library an earlier run left in VESK_BENCH_DIR, when it
//                      was made of as many copies, instead of importing again (the import
//                      figures are those of that run)
#include "base/DataPaths.h"
#include "base/Reporter.h"
#include "search/BookImporter.h"
#include "search/CCDomain.h"
#include "search/IndexSearch.h"
#include "search/MarkupText.h"
#include "search/TextAnalysis.h"
#include "search/VeskAnalyzer.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <sqlite3.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

class SilentSink : public vesk::ISearchResultSink, public IReporter {
public:
    int OnResultClear(int) override { return 0; }
    int OnResultAdd(const vesk::SearchHit&) override { return 0; }
    int OnResultUpdate() override { return 0; }
    void ShowMessage(const QString&, MessageKind) override {}
};

struct Library {
    std::unique_ptr<QTemporaryDir> temporary;
    QString folder;
    qint64 items = 0;
    qint64 bytes = 0;
    double importSeconds = 0;
    qint64 indexBytes = 0;
    sqlite3* fts = nullptr;
    double ftsBuildSeconds = 0;
};

Library* g_library = nullptr;

qint64 FolderSize(const QString& folder)
{
    qint64 size = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        size += QFileInfo(it.next()).size();
    return size;
}

// Copy k of a book file: its GUIDs get the copy number, so that every copy
// is a book of its own.
QByteArray CopyOfBook(const QByteArray& xml, int copy)
{
    if (copy == 0)
        return xml;
    QByteArray result = xml;
    const QByteArray tag = QByteArray::number(copy, 16).rightJustified(4, '0');
    result.replace("{5A1E0001-0000-", "{5A1E0001-" + tag + "-");
    result.replace("{5A1E0002-0000-", "{5A1E0002-" + tag + "-");
    return result;
}

// The words of an item, folded as a query folds them, for FTS5.
QString FoldedText(const QString& xml, lucene::analysis::vesk::VeskAnalyzer& analyzer)
{
    QStringList words;
    for (const vesk::AnalyzedToken& token : vesk::AnalyzeText(vesk::MarkupPlainText(xml), analyzer))
        words << token.text;
    return words.join(u' ');
}

void BuildFts(Library& library)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray path = QFile::encodeName(library.folder + QStringLiteral("/fts.db"));
    QFile::remove(QString::fromLocal8Bit(path));
    sqlite3_open(path.constData(), &library.fts);
    sqlite3_exec(library.fts, "CREATE VIRTUAL TABLE items USING fts5(text, bookId UNINDEXED, itemNo UNINDEXED);"
                              "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(library.fts, "INSERT INTO items (text, bookId, itemNo) VALUES (?, ?, ?);", -1, &insert, nullptr);
    lucene::analysis::vesk::VeskAnalyzer analyzer(lucene::analysis::vesk::AnalysisMode::Query);
    std::vector<BookInfo> books;
    Catalogue::ListBooks(0, books);
    for (const BookInfo& book : books) {
        const int count = Catalogue::GetItemCount(book.BookId);
        for (int item = 0; item < count; ++item) {
            const QByteArray text = FoldedText(Catalogue::GetItemText(book.BookId, item), analyzer).toUtf8();
            sqlite3_bind_text(insert, 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, book.BookId);
            sqlite3_bind_int(insert, 3, item);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    sqlite3_exec(library.fts, "COMMIT;", nullptr, nullptr, nullptr);
    library.ftsBuildSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

QString FiguresFile(const Library& library)
{
    return library.folder + QStringLiteral("/bench-library.txt");
}

// The copies and the import figures of the library in the folder, for a
// later run that searches it again.
void SaveFigures(const Library& library, int copies)
{
    QFile file(FiguresFile(library));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                       .arg(copies)
                       .arg(library.items)
                       .arg(library.bytes)
                       .arg(library.importSeconds)
                       .arg(library.indexBytes)
                       .arg(library.ftsBuildSeconds)
                       .toUtf8());
    }
}

// Opens the library an earlier run left in the folder; false when there is
// none made of as many copies.
bool ReuseLibrary(Library& library, int copies)
{
    QFile file(FiguresFile(library));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> figures = file.readAll().simplified().split(' ');
    if (figures.size() != 6 || figures[0].toInt() != copies || OpenCatalogue() != 0)
        return false;
    library.items = figures[1].toLongLong();
    library.bytes = figures[2].toLongLong();
    library.importSeconds = figures[3].toDouble();
    library.indexBytes = figures[4].toLongLong();
    library.ftsBuildSeconds = figures[5].toDouble();
    const QString fts = library.folder + QStringLiteral("/fts.db");
    if (QFileInfo::exists(fts))
        sqlite3_open(QFile::encodeName(fts).constData(), &library.fts);
    return true;
}

Library& TheLibrary()
{
    if (g_library)
        return *g_library;
    g_library = new Library();
    Library& library = *g_library;
    const QString sample = qEnvironmentVariable("VESK_SAMPLE_BOOKS");
    const int copies = std::max(1, qEnvironmentVariableIntValue("VESK_BENCH_COPIES"));
    library.folder = qEnvironmentVariable("VESK_BENCH_DIR");
    if (library.folder.isEmpty()) {
        library.temporary = std::make_unique<QTemporaryDir>();
        library.folder = library.temporary->path();
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(library.folder + QStringLiteral("/config")));
    DataPaths::SetWorkingFolder(library.folder);
    SetReporter(std::make_shared<SilentSink>());
    if (qEnvironmentVariable("VESK_BENCH_REUSE") == QStringLiteral("1") && ReuseLibrary(library, copies))
        return library;
    QDir(library.folder).removeRecursively();
    QDir().mkpath(library.folder + QStringLiteral("/copies"));

    QFile list(sample + QStringLiteral("/books.txt"));
    if (!list.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "set VESK_SAMPLE_BOOKS to the sample builder's output folder\n");
        std::exit(2);
    }
    QStringList files;
    for (const QByteArray& line : list.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            files << sample + u'/' + QString::fromUtf8(line.trimmed());
    }
    QStringList copyFiles;
    for (int copy = 0; copy < copies; ++copy) {
        for (const QString& file : files) {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            const QString target = QStringLiteral("%1/copies/%2-%3").arg(library.folder).arg(copy).arg(QFileInfo(file).fileName());
            QFile out(target);
            out.open(QIODevice::WriteOnly);
            out.write(CopyOfBook(in.readAll(), copy));
            copyFiles << target;
        }
    }

    QDir().mkpath(DataPaths::DataFolder());
    if (OpenCatalogue() != 0) {
        std::fprintf(stderr, "cannot create the catalogue in %s\n", library.folder.toUtf8().constData());
        std::exit(2);
    }
    vesk::BookImporter importer;
    QElapsedTimer timer;
    timer.start();
    // VESK_BENCH_PROGRESS=N prints the wall and CPU seconds taken by every N
    // books, so a long run shows whether each copy costs more as the library
    // grows.
    const int progressEvery = qEnvironmentVariableIntValue("VESK_BENCH_PROGRESS");
    qint64 lastReport = 0;
    std::clock_t lastCpu = std::clock();
    for (qsizetype i = 0; i < copyFiles.size(); ++i) {
        const QString& file = copyFiles[i];
        if (importer.ImportBook(file, 5, copyFiles.value(i + 1)) <= 0)
            std::fprintf(stderr, "import failed: %s\n", importer.LastError().toUtf8().constData());
        library.bytes += QFileInfo(file).size();
        if (progressEvery > 0 && (i + 1) % progressEvery == 0) {
            const qint64 now = timer.nsecsElapsed();
            const std::clock_t cpu = std::clock();
            std::fprintf(stderr, "imported %lld books: the last %d took %.2f s wall, %.2f s CPU\n",
                         static_cast<long long>(i + 1), progressEvery, static_cast<double>(now - lastReport) / 1e9,
                         static_cast<double>(cpu - lastCpu) / CLOCKS_PER_SEC);
            lastReport = now;
            lastCpu = cpu;
        }
    }
    importer.Finish();
    library.importSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    std::vector<BookInfo> books;
    Catalogue::ListBooks(0, books);
    for (const BookInfo& book : books)
        library.items += Catalogue::GetItemCount(book.BookId);
    library.indexBytes = FolderSize(DataPaths::IndexFolder());
    if (library.items == 0) {
        std::fprintf(stderr, "nothing was imported\n");
        std::exit(2);
    }

    CCDomain<long> domains;
    domains.SetIds(QStringLiteral("Arabic"), {1});
    domains.Save(1);
    if (qEnvironmentVariable("VESK_BENCH_FTS") != QStringLiteral("0"))
        BuildFts(library);
    SaveFigures(library, copies);
    return library;
}

void BM_Import(benchmark::State& state)
{
    Library& library = TheLibrary();
    for (auto _ : state)
        benchmark::DoNotOptimize(library.items);
    state.counters["items"] = static_cast<double>(library.items);
    state.counters["import_s"] = library.importSeconds;
    state.counters["items_per_s"] = static_cast<double>(library.items) / library.importSeconds;
    state.counters["MB_per_s"] = static_cast<double>(library.bytes) / 1e6 / library.importSeconds;
    state.counters["book_MB"] = static_cast<double>(library.bytes) / 1e6;
    state.counters["index_MB"] = static_cast<double>(library.indexBytes) / 1e6;
    state.counters["fts_build_s"] = library.ftsBuildSeconds;
}
BENCHMARK(BM_Import)->Iterations(1)->Unit(benchmark::kMillisecond);

// Queries with word forms (the search pane's default) unless exact; the
// FTS5 comparison has exact words only.
struct QueryKind {
    const char* name;
    const char16_t* lucene;
    const char* fts; // null: FTS5 has no such query
    bool domain;
    bool exact = false;
    bool footnotes = false;
};

const QueryKind kQueries[] = {
    {"term", u"الله", "الله", false},
    {"two_terms", u"الرحمن الرحيم", "الرحمن OR الرحیم", false},
    {"required_prohibited", u"+الله -الرحمن", "الله NOT الرحمن", false},
    {"prefix", u"الرح*", "الرح*", false},
    {"fuzzy", u"الرحمن~", nullptr, false},
    {"domain", u"الله", "الله", true},
    {"term_exact", u"الله", nullptr, false, true},
    {"two_terms_exact", u"الرحمن الرحيم", nullptr, false, true},
    {"phrase", u"\"الرحمن الرحيم\"", "\"الرحمن الرحیم\"", false},
    {"word_forms", u"كتاب", nullptr, false},
    {"footnotes", u"mercy", nullptr, false, false, true},
    {"phrase_exact", u"\"الرحمن الرحيم\"", nullptr, false, true},
};

void BM_Lucene(benchmark::State& state)
{
    TheLibrary();
    const QueryKind& kind = kQueries[state.range(0)];
    SilentSink sink;
    vesk::SearchState search;
    search.fields = {QStringLiteral("Title"), QStringLiteral("Text")};
    if (kind.footnotes)
        search.fields << QStringLiteral("Footnote");
    search.exact = kind.exact;
    search.target = &sink;
    search.domainName = kind.domain ? QStringLiteral("Arabic") : QString();
    search.selectedDomain = kind.domain ? 1 : 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(vesk::Search(search, QString::fromUtf16(kind.lucene)));
    state.counters["hits"] = search.hitCount;
    state.SetLabel(kind.name);
}

void BM_Fts5(benchmark::State& state)
{
    Library& library = TheLibrary();
    if (!library.fts) {
        state.SkipWithError("no FTS5 table (VESK_BENCH_FTS=0)");
        return;
    }
    const QueryKind& kind = kQueries[state.range(0)];
    state.SetLabel(kind.name);
    const char* sql = kind.domain ? "SELECT bookId, itemNo FROM items WHERE items MATCH ? AND bookId IN (1) ORDER BY rank LIMIT 1000;"
                                  : "SELECT bookId, itemNo FROM items WHERE items MATCH ? ORDER BY rank LIMIT 1000;";
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(library.fts, sql, -1, &statement, nullptr);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_bind_text(statement, 1, kind.fts, -1, SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    state.counters["rows"] = rows;
}

// A brute-force scan for the same word: any spelling of "الله" with the
// letters' marks in any order and number between them, counted by line
// (one item a line in the book files).
void BM_Ripgrep(benchmark::State& state)
{
    TheLibrary();
    const QString xml = DataPaths::XmlFolder();
    qint64 lines = 0;
    for (auto _ : state) {
        QProcess rg;
        rg.start(QStringLiteral("rg"), {QStringLiteral("-c"), QStringLiteral("[ٱا]ل\\p{M}*ل\\p{M}*ه"), xml});
        rg.waitForFinished(-1);
        lines = 0;
        for (const QByteArray& line : rg.readAllStandardOutput().split('\n'))
            lines += line.mid(line.lastIndexOf(':') + 1).toLongLong();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetLabel("term, any marks (raw files)");
}

double Percentile95(const std::vector<double>& values)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[static_cast<size_t>(0.95 * static_cast<double>(sorted.size() - 1))];
}

void Repeat(benchmark::internal::Benchmark* bench)
{
    bench->Repetitions(25)
        ->ComputeStatistics("p95", Percentile95)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

void LuceneQueries(benchmark::internal::Benchmark* bench)
{
    for (int i = 0; i < static_cast<int>(std::size(kQueries)); ++i)
        bench->Arg(i);
    Repeat(bench);
}

// FTS5 has no fuzzy query.
void FtsQueries(benchmark::internal::Benchmark* bench)
{
    for (int i = 0; i < static_cast<int>(std::size(kQueries)); ++i) {
        if (kQueries[i].fts)
            bench->Arg(i);
    }
    Repeat(bench);
}

BENCHMARK(BM_Lucene)->Apply(LuceneQueries);
BENCHMARK(BM_Fts5)->Apply(FtsQueries);
BENCHMARK(BM_Ripgrep)->Apply(Repeat);

} // namespace

BENCHMARK_MAIN();
