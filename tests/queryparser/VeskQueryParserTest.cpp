// The query parser on its own, in a test program without the search tests'
// leak suppressions: a refused query must leave nothing behind.
#include "search/VeskAnalyzer.h"
#include "search/VeskQueryParser.h"
#include "search/WideText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lucene::analysis::vesk::AnalysisMode;
using lucene::analysis::vesk::VeskAnalyzer;

TEST(VeskQueryParser, GroupsThatDoNotMatchAreRefusedWhereTheParserWouldStop)
{
    struct Case {
        const char* query;
        // The column the error names; -1 when the query parses.
        int column;
        const char* met;
    };
    const Case cases[] = {
        {"(نماز", 5, "<EOF>"},
        {"((نماز) روزه", 12, "<EOF>"},
        {"نماز)", 4, ")"},
        {"(نماز) روزه)", 11, ")"},
        {"(نماز روزه)", -1, ""},
        {"\"(نماز\" روزه", -1, ""},
        {"\\(نماز", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const std::wstring text = vesk::ToWide(QString::fromUtf8(c.query));
        vesk::VeskQueryParser parser(L"Text", &VeskAnalyzer::Shared(AnalysisMode::Query), false);
        try {
            std::unique_ptr<CL_NS(search)::Query> query(parser.parse(text.c_str()));
            EXPECT_EQ(c.column, -1) << "parsed";
            EXPECT_TRUE(query);
        } catch (CLuceneError& error) {
            EXPECT_EQ(error.number(), CL_ERR_Parse);
            const QString message = vesk::FromWide(error.twhat());
            EXPECT_TRUE(message.contains(QStringLiteral("Encountered \"%1\" at line 1, column %2.")
                                             .arg(QString::fromUtf8(c.met))
                                             .arg(c.column)))
                << message.toStdString();
        }
    }
}

} // namespace
