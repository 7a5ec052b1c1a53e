#include "search/VeskQueryParser.h"

#include "search/UthmaniFolding.h"
#include "search/VeskCharClasses.h"

namespace vesk {

using namespace lucene::analysis::vesk;

void FoldQueryTerm(TCHAR* term)
{
    TCHAR* out = term;
    for (const TCHAR* in = term; *in; ++in) {
        const auto c = static_cast<char32_t>(*in);
        const auto next = static_cast<char32_t>(in[1]);
        if (IsWordMark(c) || FoldUthmaniChar(c, next).mark || c == 0x200C || c == 0x200F)
            continue;
        *out++ = static_cast<TCHAR>(NormaliseChar(c));
    }
    *out = 0;
}

VeskQueryParser::VeskQueryParser(const TCHAR* field, CL_NS(analysis)::Analyzer* analyzer)
    : QueryParser(field, analyzer)
{
    setDefaultOperator(OR_OPERATOR);
}

CL_NS(search)::Query* VeskQueryParser::getWildcardQuery(const TCHAR* field, TCHAR* termStr)
{
    FoldQueryTerm(termStr);
    return QueryParser::getWildcardQuery(field, termStr);
}

CL_NS(search)::Query* VeskQueryParser::getPrefixQuery(const TCHAR* field, TCHAR* termStr)
{
    FoldQueryTerm(termStr);
    return QueryParser::getPrefixQuery(field, termStr);
}

CL_NS(search)::Query* VeskQueryParser::getFuzzyQuery(const TCHAR* field, TCHAR* termStr, const float_t minSimilarity)
{
    FoldQueryTerm(termStr);
    return QueryParser::getFuzzyQuery(field, termStr, minSimilarity);
}

} // namespace vesk
