// Two leaks of the search library's query parser that nothing outside it can
// free: the term of every fuzzy query it builds, and the clauses it has
// already built when it meets a syntax error (groups that do not match are
// refused before it sees them; tests/queryparser checks that). The leak
// checker is told to accept allocations made there, and only there.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:lucene::queryParser::QueryParser::getFuzzyQuery\n"
           "leak:lucene::queryParser::QueryParser::getFieldQuery\n"
           "leak:vesk::VeskQueryParser::getFieldQuery\n";
}
