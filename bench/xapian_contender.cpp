// The Xapian contender of the speed table: indexes the folded items the
// library benchmark exports (one "bookId<TAB>itemNo<TAB>words" line an item)
// and times the table's queries in process, or answers one query with
// snippets as a command-line tool would. Not part of CI.
//
// Usage:
//   bench_xapian index DATABASE ITEMS.tsv
//   bench_xapian queries DATABASE RUNS SPEC...   SPEC: term:W, or:W1 W2, phrase:W1 W2, prefix:P
//   bench_xapian snippets DATABASE LIMIT WORD
#include <xapian.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Splits on whitespace, so runs of blanks give no empty words. Index and ParseSpec both use it,
// which keeps query words cut the same way as the indexed ones; change it for both or the queries
// stop matching.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

int Index(const char* database, const char* items)
{
    std::ifstream in(items);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", items);
        return 2;
    }
    // The clock runs from before the database is created until after commit(), so reading,
    // splitting and the final flush all count towards items_per_s.
    const auto start = Clock::now();
    // An existing database at this path is replaced, so repeated runs don't pile up duplicate
    // items.
    Xapian::WritableDatabase db(database, Xapian::DB_CREATE_OR_OVERWRITE);
    long count = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find('\t');
        // With no tab at all, first is npos and first + 1 wraps to 0, so this search also finds
        // nothing and the line is skipped.
        const size_t second = line.find('\t', first + 1);
        if (second == std::string::npos)
            continue;
        Xapian::Document document;
        const std::string text = line.substr(second + 1);
        // Positions count up from 1 within each item. Phrase queries compare them, so every word
        // needs its own consecutive position.
        Xapian::termpos position = 0;
        for (const std::string& word : Words(text))
            document.add_posting(word, ++position);
        document.set_data(text);
        // Slot 0 keeps both ids: for "12<TAB>3<TAB>some words" second is 4 and the value is
        // "12<TAB>3". Snippets prints it back as the first two columns.
        document.add_value(0, line.substr(0, second));
        db.add_document(document);
        ++count;
    }
    db.commit();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("xapian import: items=%ld seconds=%.3f items_per_s=%.0f\n", count, seconds, count / seconds);
    return 0;
}

// Turns "kind:words" into a query. Anything but or, phrase and prefix becomes a single term, which
// covers "term:W". Without a colon, npos + 1 wraps to 0, so "house" looks up the term "house".
Xapian::Query ParseSpec(const std::string& spec)
{
    const size_t colon = spec.find(':');
    const std::string kind = spec.substr(0, colon);
    const std::vector<std::string> words = Words(spec.substr(colon + 1));
    if (kind == "or")
        return Xapian::Query(Xapian::Query::OP_OR, words.begin(), words.end());
    // No window size is given, so the words must stand next to each other in this order.
    if (kind == "phrase")
        return Xapian::Query(Xapian::Query::OP_PHRASE, words.begin(), words.end());
    if (kind == "prefix")
        return Xapian::Query(Xapian::Query::OP_WILDCARD, words.at(0));
    return Xapian::Query(words.at(0));
}

// The best 1000 hits and the exact count of all, as the program counts them.
Xapian::MSet Run(Xapian::Database& db, const Xapian::Query& query)
{
    Xapian::Enquire enquire(db);
    enquire.set_query(query);
    // The third argument makes Xapian check every document before it stops. That is what turns
    // get_matches_estimated() into an exact count; with a smaller value it could be a guess.
    return enquire.get_mset(0, 1000, db.get_doccount());
}

int Queries(const char* database, int runs, const std::vector<std::string>& specs)
{
    Xapian::Database db(database);
    // Queries are built before the clock starts, so the times hold only the search itself.
    std::vector<Xapian::Query> queries;
    for (const std::string& spec : specs)
        queries.push_back(ParseSpec(spec));
    std::vector<std::vector<double>> times(queries.size());
    std::vector<Xapian::doccount> hits(queries.size());
    // Rounds -3 to -1 warm the caches and their times are dropped. RUNS of 5 gives 8 rounds and 5
    // samples a query.
    for (int run = -3; run < runs; ++run) {
        for (size_t i = 0; i < queries.size(); ++i) {
            const auto start = Clock::now();
            const Xapian::MSet mset = Run(db, queries[i]);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            hits[i] = mset.get_matches_estimated();
            if (run >= 0)
                times[i].push_back(ms);
        }
    }
    for (size_t i = 0; i < queries.size(); ++i) {
        std::vector<double>& t = times[i];
        std::sort(t.begin(), t.end());
        // An even number of samples takes the mean of the middle two: sorted 1, 2, 3, 10 gives (2
        // + 3) / 2 = 2.5. Five samples take t[2].
        const double median = t.size() % 2 ? t[t.size() / 2] : (t[t.size() / 2 - 1] + t[t.size() / 2]) / 2;
        std::printf("xapian %-24s hits %-7u min %.4g  median %.4g  max %.4g ms\n", specs[i].c_str(), hits[i], t.front(),
                    median, t.back());
    }
    return 0;
}

int Snippets(const char* database, int limit, const std::string& word)
{
    Xapian::Database db(database);
    Xapian::Enquire enquire(db);
    enquire.set_query(Xapian::Query(word));
    // LIMIT caps only the hits returned; checking the whole database keeps the count printed at
    // the end a count of all matches.
    const Xapian::MSet mset = enquire.get_mset(0, static_cast<Xapian::doccount>(limit), db.get_doccount());
    std::string out;
    for (Xapian::MSetIterator it = mset.begin(); it != mset.end(); ++it) {
        const Xapian::Document document = it.get_document();
        out += document.get_value(0);
        out += '\t';
        // The default Stem does no stemming, which fits the index, whose terms are the words as
        // they stand. Matches are put in square brackets.
        out += mset.snippet(document.get_data(), 200, Xapian::Stem(), Xapian::MSet::SNIPPET_EXHAUSTIVE, "[", "]", "…");
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::printf("count %u\n", mset.get_matches_estimated());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "index" && argc == 4)
            return Index(argv[2], argv[3]);
        if (mode == "queries" && argc >= 5)
            return Queries(argv[2], std::atoi(argv[3]), std::vector<std::string>(argv + 4, argv + argc));
        if (mode == "snippets" && argc == 5)
            return Snippets(argv[2], std::atoi(argv[3]), argv[4]);
    } catch (const Xapian::Error& error) {
        // A Xapian error exits with 1, while wrong usage or an unreadable items file exits with 2.
        std::fprintf(stderr, "%s\n", error.get_description().c_str());
        return 1;
    }
    std::fprintf(stderr, "usage: bench_xapian index DB ITEMS.tsv | queries DB RUNS SPEC... | snippets DB LIMIT WORD\n");
    return 2;
}
