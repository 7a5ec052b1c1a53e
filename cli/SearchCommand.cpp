// vesk search: runs a query against the full-text index of the library.
#include "app/core/DataPaths.h"
#include "app/core/Reporter.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "render/convert/XmlText.h"
#include "search/HighlightHits.h"
#include "search/IndexSearch.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace {

// Keeps the hits and the message of a search for printing.
class CollectingSink : public vesk::ISearchResultSink, public IReporter {
public:
    int OnResultClear(int) override
    {
        hits.clear();
        return 0;
    }
    int OnResultAdd(const vesk::SearchHit& hit) override
    {
        hits.push_back(hit);
        return 0;
    }
    int OnResultUpdate() override { return 0; }
    void ShowMessage(const QString& text, MessageKind) override { message = text; }

    std::vector<vesk::SearchHit> hits;
    QString message;
};

constexpr int kSnippetContext = 60;

// The item's text without markup, the query's words between "[" and "]", cut
// to some words around the first of them.
QString Snippet(int bookId, int itemNo, const CL_NS(search)::Query* query)
{
    QString text = Catalogue::GetItemText(bookId, itemNo);
    StripTags(text);
    text = vesk::HighlightHits(text.simplified(), query);
    const QString open = QString::fromUtf16(vesk::kHitOpenTag);
    const QString close = QString::fromUtf16(vesk::kHitCloseTag);
    const qsizetype first = text.indexOf(open);
    text.replace(open, QStringLiteral("[")).replace(close, QStringLiteral("]"));
    if (first < 0)
        return text.left(2 * kSnippetContext);
    const qsizetype from = std::max<qsizetype>(0, first - kSnippetContext);
    return (from > 0 ? QStringLiteral("…") : QString()) + text.mid(from, 3 * kSnippetContext)
        + (from + 3 * kSnippetContext < text.size() ? QStringLiteral("…") : QString());
}

} // namespace

// The search library's query parser leaks the clauses it has built when it
// meets a syntax error; nothing outside it can free them. Builds with the
// leak checker accept those allocations, and only those.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:lucene::queryParser::QueryParser::getFieldQuery\n"
           "leak:lucene::queryParser::QueryParser::getFuzzyQuery\n";
}

int RunSearchCommand(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption fields(QStringLiteral("fields"), QStringLiteral("Fields to search (default Title,Text)."),
                                    QStringLiteral("LIST"), QStringLiteral("Title,Text"));
    const QCommandLineOption domain(QStringLiteral("domain"), QStringLiteral("Search only the books of this domain."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption limit(QStringLiteral("limit"), QStringLiteral("Print at most N hits (default 20)."),
                                   QStringLiteral("N"), QStringLiteral("20"));
    parser.addOption(fields);
    parser.addOption(domain);
    parser.addOption(limit);
    parser.addPositionalArgument(QStringLiteral("QUERY"), QStringLiteral("The query (words, +required, -prohibited, prefix*, fuzzy~, groups)."));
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
        if (field != QStringLiteral("Title") && field != QStringLiteral("Text"))
            return cli::UsageError(QStringLiteral("unknown field '%1' (Title or Text)").arg(field));
    }
    if (fieldList.size() > vesk::SearchState::kMaxFields)
        return cli::UsageError(QStringLiteral("at most two fields"));

    if (!QFile::exists(DataPaths::CatalogueFile()) || OpenCatalogue() != 0)
        return cli::Failure(QStringLiteral("no library catalogue at %1").arg(DataPaths::CatalogueFile()));
    auto sink = std::make_shared<CollectingSink>();
    SetReporter(sink);
    vesk::SearchState state;
    state.fields = fieldList;
    state.domainName = parser.value(domain);
    state.selectedDomain = parser.isSet(domain) ? 1 : 0;
    state.target = sink.get();
    const int status = vesk::Search(state, parser.positionalArguments().first());
    SetReporter(std::make_shared<StdErrReporter>());

    const bool json = parser.isSet(QStringLiteral("json"));
    QJsonArray hits;
    QString text = sink->message + u'\n';
    const int shown = std::min<int>(maxHits, static_cast<int>(sink->hits.size()));
    for (int i = 0; i < shown; ++i) {
        const vesk::SearchHit& hit = sink->hits[static_cast<size_t>(i)];
        const int page = Catalogue::GetPageOfItem(hit.bookId, hit.itemNo);
        const QJsonObject row{
            {QStringLiteral("bookId"), hit.bookId},
            {QStringLiteral("itemNo"), hit.itemNo},
            {QStringLiteral("book"), Catalogue::GetBookViewTitle(hit.bookId, 0)},
            {QStringLiteral("page"), page >= 0 ? Catalogue::GetPageNumber(hit.bookId, page) : QString()},
            {QStringLiteral("title"), Catalogue::GetTocTitleAtItem(hit.bookId, hit.itemNo)},
            {QStringLiteral("snippet"), Snippet(hit.bookId, hit.itemNo, vesk::LastRewrittenQuery(state))},
        };
        hits.append(row);
        text += QStringLiteral("%1\t%2\t%3\tp. %4\t%5\n\t%6\n")
                    .arg(hit.bookId)
                    .arg(hit.itemNo)
                    .arg(row[QStringLiteral("book")].toString(), row[QStringLiteral("page")].toString(),
                         row[QStringLiteral("title")].toString(), row[QStringLiteral("snippet")].toString());
    }
    CloseCatalogue();
    if (json) {
        cli::PrintJson(QJsonObject{{QStringLiteral("status"), status},
                                   {QStringLiteral("count"), state.hitCount},
                                   {QStringLiteral("message"), sink->message},
                                   {QStringLiteral("hits"), hits}});
    } else {
        cli::PrintText(text);
    }
    return status == vesk::SearchError ? ExitFailure : ExitOk;
}
