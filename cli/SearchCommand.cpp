// vesk search: runs a query against the full-text index of the library.
#include "base/JsonText.h"
#include "base/Reporter.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "search/HighlightHits.h"
#include "search/HitPositions.h"
#include "search/HitSnippet.h"
#include "search/IndexLayout.h"
#include "search/IndexSearch.h"
#include "search/ItemFootnotes.h"
#include "search/MarkupText.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"
#include "store/Database.h"
#include "store/ItemPlaces.h"
#include "store/ItemTexts.h"
#include "store/ReadTransaction.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>
#include <utility>

namespace {

// Keeps the hits and the message of a search for printing.
class CollectingSink : public vesk::CollectingResultSink, public IReporter {
public:
    void ShowMessage(const QString& text, MessageKind) override { message = text; }

    QString message;
};

constexpr int kSnippetContext = 60;

// The snippet of a hit: from the first marked stretch of the item's text
// (marked at the given positions of the query's words when there are
// some), or from the footnote that holds the query's words when the item's
// text does not.
QString Snippet(int bookId, const QString& item, vesk::HitMarker& marker, bool footnotes,
                const std::vector<int32_t>* positions)
{
    QString snippet = vesk::BracketedSnippet(positions ? marker.FirstSnippetStretchAt(item, kSnippetContext, *positions)
                                                       : marker.FirstSnippetStretch(item, kSnippetContext),
                                             kSnippetContext);
    if (!snippet.isEmpty())
        return snippet;
    if (footnotes) {
        for (const QString& footnote : vesk::ItemFootnoteXml(bookId, item)) {
            snippet = vesk::BracketedSnippet(marker.FirstSnippetStretch(footnote, kSnippetContext), kSnippetContext);
            if (!snippet.isEmpty())
                return QStringLiteral("(footnote) ") + snippet;
        }
    }
    return vesk::MarkupPlainWords(QStringView(item).left(kSnippetContext * 20)).left(2 * kSnippetContext);
}

// What is printed of one hit.
struct HitRow {
    int bookId = 0;
    int itemNo = 0;
    QString book;
    QString page;
    QString title;
    QString snippet;
};

// Where the index holds the query's words in the text of each hit, for
// marking them without analysing the words for their forms; none when the
// hits' documents are not all items of the reader, when the query looks in
// footnotes, whose documents are not the items shown, and when it marks the
// word forms of other scripts than Arabic, which the marker finds by every
// language of their script and the index by their book's only.
std::vector<std::vector<int32_t>> HitTextPositions(const std::vector<vesk::SearchHit>& hits, size_t count,
                                                   const vesk::HitMarker& marker, CL_NS(index)::IndexReader* reader,
                                                   bool footnotes)
{
    std::vector<int32_t> documents;
    for (size_t i = 0; i < count; ++i)
        documents.push_back(hits[i].document);
    if (!reader || footnotes || marker.MarksOtherScriptForms() || std::find(documents.begin(), documents.end(), -1) != documents.end())
        return {};
    try {
        return vesk::WordPositions(*reader, vesk::index::kFieldText, marker.Words(), documents);
    } catch (CLuceneError&) {
        // The words are then found by analysing the texts.
        return {};
    }
}

// The rows of the first `count` hits, in their order, read in one
// transaction of the catalogue and in the order of its keys (book, item),
// so that each read goes forward from the one before; each book's title is
// read once (hits come from few books), and the pages and contents of a
// book with many hits at once.
std::vector<HitRow> DescribeHits(const std::vector<vesk::SearchHit>& hits, size_t count,
                                 const CL_NS(search)::Query* query, bool footnotes, CL_NS(index)::IndexReader* reader)
{
    std::vector<HitRow> rows(count);
    std::vector<size_t> stored(count);
    std::iota(stored.begin(), stored.end(), size_t{0});
    std::sort(stored.begin(), stored.end(), [&hits](size_t a, size_t b) {
        return std::pair(hits[a].bookId, hits[a].itemNo) < std::pair(hits[b].bookId, hits[b].itemNo);
    });
    QHash<int32_t, int> hitsPerBook;
    for (size_t i = 0; i < count; ++i)
        ++hitsPerBook[hits[i].bookId];
    QHash<int, QString> bookTitles;
    vesk::HitMarker marker(query);
    const std::vector<std::vector<int32_t>> positions = HitTextPositions(hits, count, marker, reader, footnotes);
    // Each hit's rows are read once: a small page cache keeps the pages the
    // lookups share, and the memory of a large one need not be touched.
    Database::Instance().Execute("PRAGMA cache_size = -256;");
    const ReadTransaction reading(Database::Instance());
    ItemPlaces places(hitsPerBook);
    ItemTexts texts;
    for (const size_t i : stored) {
        const vesk::SearchHit& hit = hits[i];
        auto title = bookTitles.constFind(hit.bookId);
        if (title == bookTitles.cend())
            title = bookTitles.insert(hit.bookId, Catalogue::GetBookViewTitle(hit.bookId, 0));
        rows[i] = {hit.bookId, hit.itemNo, *title, places.PageLabel(hit.bookId, hit.itemNo),
                   places.TocTitle(hit.bookId, hit.itemNo),
                   Snippet(hit.bookId, texts.Of(hit.bookId, hit.itemNo), marker, footnotes,
                           positions.empty() ? nullptr : &positions[i])};
    }
    return rows;
}

// The output as text: the message, then two lines per hit.
QString SearchText(const QString& message, const std::vector<HitRow>& rows)
{
    QString text = message + u'\n';
    for (const HitRow& row : rows) {
        text += QStringLiteral("%1\t%2\t%3\tp. %4\t%5\n\t%6\n")
                    .arg(row.bookId)
                    .arg(row.itemNo)
                    .arg(row.book, row.page, row.title, row.snippet);
    }
    return text;
}

// The output as JSON, written directly: the same bytes as QJsonDocument
// makes of the object with keys status, count, message and hits (each an
// object of bookId, itemNo, book, page, title and snippet), at a fraction
// of the cost for a long hit list.
QByteArray SearchJson(int status, int count, const QString& message, const std::vector<HitRow>& rows)
{
    QByteArray json;
    json.reserve(512 + 512 * static_cast<qsizetype>(rows.size()));
    // Literals and numbers go in without a QByteArray of their own each.
    const auto number = [&json](int value) {
        char digits[16];
        json.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    };
    json.append("{\n    \"count\": ");
    number(count);
    json.append(",\n    \"hits\": [");
    for (const HitRow& row : rows) {
        json.append(&row == rows.data() ? "\n" : ",\n");
        json.append("        {\n            \"book\": ");
        AppendJsonString(json, row.book);
        json.append(",\n            \"bookId\": ");
        number(row.bookId);
        json.append(",\n            \"itemNo\": ");
        number(row.itemNo);
        json.append(",\n            \"page\": ");
        AppendJsonString(json, row.page);
        json.append(",\n            \"snippet\": ");
        AppendJsonString(json, row.snippet);
        json.append(",\n            \"title\": ");
        AppendJsonString(json, row.title);
        json.append("\n        }");
    }
    json.append("\n    ],\n    \"message\": ");
    AppendJsonString(json, message);
    json.append(",\n    \"status\": ");
    number(status);
    json.append("\n}\n");
    return json;
}

} // namespace

// The search library's query parser leaks the clauses it has built when it
// meets a syntax error; nothing outside it can free them. Builds with the
// leak checker accept those allocations, and only those.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:lucene::queryParser::QueryParser::getFieldQuery\n"
           "leak:vesk::VeskQueryParser::getFieldQuery\n"
           "leak:lucene::queryParser::QueryParser::getFuzzyQuery\n";
}

int RunSearchCommand(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption fields(QStringLiteral("fields"),
                                    QStringLiteral("Fields to search: Title, Text, Footnote (default Title,Text)."),
                                    QStringLiteral("LIST"), QStringLiteral("Title,Text"));
    const QCommandLineOption domain(QStringLiteral("domain"), QStringLiteral("Search only the books of this domain."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption limit(QStringLiteral("limit"), QStringLiteral("Print at most N hits (default 20)."),
                                   QStringLiteral("N"), QStringLiteral("20"));
    const QCommandLineOption exact(QStringLiteral("exact"),
                                   QStringLiteral("Match only the words as typed, not their word forms."));
    parser.addOption(fields);
    parser.addOption(exact);
    parser.addOption(domain);
    parser.addOption(limit);
    parser.addPositionalArgument(QStringLiteral("QUERY"), QStringLiteral("The query (words, \"phrases\", +required, "
                                                                         "-prohibited, prefix*, fuzzy~, groups)."));
    const int early = cli::ParseVerb(parser, args, QStringLiteral("Searches the full-text index of the library."));
    if (early >= 0)
        return early;
    if (parser.positionalArguments().size() != 1)
        return cli::UsageError(QStringLiteral("search needs one QUERY (quote it)"));
    int maxHits = 0;
    if (!cli::ParseInt(parser.value(limit), maxHits) || maxHits < 0)
        return cli::UsageError(QStringLiteral("--limit needs a number"));
    QStringList fieldList = parser.value(fields).split(u',', Qt::SkipEmptyParts);
    for (const QString& field : fieldList) {
        if (field != QStringLiteral("Title") && field != QStringLiteral("Text") && field != QStringLiteral("Footnote"))
            return cli::UsageError(QStringLiteral("unknown field '%1' (Title, Text or Footnote)").arg(field));
    }
    fieldList.removeDuplicates();

    const int opened = cli::OpenLibraryCatalogue();
    if (opened >= 0)
        return opened;
    auto sink = std::make_shared<CollectingSink>();
    SetReporter(sink);
    vesk::SearchState state;
    state.fields = fieldList;
    state.exact = parser.isSet(exact);
    state.domainName = parser.value(domain);
    state.selectedDomain = parser.isSet(domain) ? 1 : 0;
    state.target = sink.get();
    const int status = vesk::Search(state, parser.positionalArguments().first());
    SetReporter(std::make_shared<StdErrReporter>());
    if (status == vesk::SearchIndexOutdated) {
        CloseCatalogue();
        std::fprintf(stderr, "vesk: %s\n", cli::OutdatedIndexMessage().toUtf8().constData());
        return ExitOutdated;
    }

    const bool json = parser.isSet(QStringLiteral("json"));
    const std::vector<HitRow> rows = DescribeHits(sink->hits, std::min<size_t>(static_cast<size_t>(maxHits), sink->hits.size()),
                                                  vesk::LastRewrittenQuery(state), fieldList.contains(QStringLiteral("Footnote")),
                                                  state.index.OpenReader());
    CloseCatalogue();
    if (json)
        cli::PrintUtf8(SearchJson(status, state.hitCount, sink->message, rows));
    else
        cli::PrintText(SearchText(sink->message, rows));
    return status == vesk::SearchError ? ExitFailure : ExitOk;
}
