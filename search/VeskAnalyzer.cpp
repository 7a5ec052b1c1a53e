#include "search/VeskAnalyzer.h"

#include "search/VeskFilter.h"
#include "search/VeskStemFilter.h"
#include "search/VeskStopWords.h"
#include "search/VeskTokenizer.h"

namespace lucene::analysis::vesk {

namespace {

// Built once: filling the set was a large part of every short search, which
// makes an analyzer of its own. The stop filter only reads it.
CL_NS(analysis)::CLTCSetList& SharedStopSet()
{
    static CL_NS(analysis)::CLTCSetList set(false);
    [[maybe_unused]] static const bool filled = [] {
        for (const TCHAR* word : StopWords())
            set.insert(const_cast<TCHAR*>(word));
        return true;
    }();
    return set;
}

} // namespace

// Keeps the chain of the analyzer for reuse: the tokenizer is reset to each
// new reader, and deleting this deletes the whole chain.
class VeskAnalyzer::SavedChain : public CL_NS(analysis)::TokenStream {
public:
    SavedChain(VeskTokenizer* tokenizer, CL_NS(analysis)::TokenStream* head)
        : m_tokenizer(tokenizer)
        , m_head(head)
    {
    }
    ~SavedChain() override { delete m_head; }

    CL_NS(analysis)::Token* next(CL_NS(analysis)::Token* token) override { return m_head->next(token); }
    void close() override { m_head->close(); }
    void Reset(CL_NS(util)::Reader* reader) { m_tokenizer->reset(reader); }

private:
    VeskTokenizer* m_tokenizer;
    CL_NS(analysis)::TokenStream* m_head;
};

VeskAnalyzer::VeskAnalyzer(AnalysisMode mode)
    : m_mode(mode)
{
}

const CL_NS(analysis)::CLTCSetList& VeskAnalyzer::StopSet()
{
    return SharedStopSet();
}

VeskAnalyzer::~VeskAnalyzer() = default;

CL_NS(analysis)::TokenStream* VeskAnalyzer::BuildChain(VeskTokenizer* tokenizer)
{
    CL_NS(analysis)::TokenStream* stream = new VeskFilter(tokenizer, m_mode == AnalysisMode::Index);
    stream = new CL_NS(analysis)::LowerCaseFilter(stream, true);
    // A dropped stop word leaves its place, so that a reading that follows
    // it (at the same position) keeps the word's position.
    auto* stop = new CL_NS(analysis)::StopFilter(stream, true, &SharedStopSet(), false);
    stop->setEnablePositionIncrements(true);
    stream = stop;
    if (Stemming())
        stream = new VeskStemFilter(stream, m_stemReplacesWord);
    return stream;
}

CL_NS(analysis)::TokenStream* VeskAnalyzer::tokenStream(const TCHAR*, CL_NS(util)::Reader* reader)
{
    return BuildChain(new VeskTokenizer(reader));
}

CL_NS(analysis)::TokenStream* VeskAnalyzer::reusableTokenStream(const TCHAR*, CL_NS(util)::Reader* reader)
{
    auto* saved = static_cast<SavedChain*>(getPreviousTokenStream());
    if (!saved) {
        auto* tokenizer = new VeskTokenizer(reader);
        saved = new SavedChain(tokenizer, BuildChain(tokenizer));
        setPreviousTokenStream(saved);
    } else {
        saved->Reset(reader);
    }
    return saved;
}

} // namespace lucene::analysis::vesk
