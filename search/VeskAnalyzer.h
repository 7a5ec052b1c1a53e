#pragma once

#include "search/SnowballStemmer.h"

#include <CLucene.h>

#include <memory>

namespace lucene::analysis::vesk {

class VeskTokenizer;

// What a chain is for. Text that is indexed (and text whose hits are marked)
// yields every word with its other reading and its stems at the same
// position; a query yields each word once, as typed, and the query parser
// adds the stems it asks for. Places yields the tokens of indexed text
// without its stems: the same positions and offsets, for finding the words
// at positions the index gives.
enum class AnalysisMode { Index, Query, Places };

// The one analysis chain of the full-text index, used alike for every field
// when books are indexed, when queries are parsed and when hits are marked:
// VeskTokenizer -> VeskFilter -> lower case -> VeskParticleFilter ->
// VeskStemFilter (the last two for indexed text only). Every word is kept, stop words too, so that
// a phrase and a word alone are always found; the query parser leaves stop
// words out of a bag of other words.
class VeskAnalyzer : public CL_NS(analysis)::Analyzer {
public:
    // language: of the indexed text's words, for the word forms of other
    // scripts than Arabic (Snowball stemmers).
    explicit VeskAnalyzer(AnalysisMode mode = AnalysisMode::Index,
                          ::vesk::WordsLanguage language = ::vesk::WordsLanguage::Other);
    ~VeskAnalyzer() override;

    // A new chain over the reader, owned by the caller; the field name is
    // ignored. The reader is not owned by the chain.
    CL_NS(analysis)::TokenStream* tokenStream(const TCHAR* fieldName, CL_NS(util)::Reader* reader) override;
    // The analyzer's own chain, reset to the reader (the index writer uses
    // this and does not delete the stream).
    CL_NS(analysis)::TokenStream* reusableTokenStream(const TCHAR* fieldName, CL_NS(util)::Reader* reader) override;

    // One analyzer of each mode for the whole program: making one registers
    // its per-thread chain with the search library, a cost every short
    // search and every marked hit paid. Safe from any thread, as each call
    // of tokenStream makes a chain of its own.
    static VeskAnalyzer& Shared(AnalysisMode mode);

    // A new chain of this analyzer's filters (all but the tokenizer) over
    // the words of source, which the chain owns.
    CL_NS(analysis)::TokenStream* FiltersOver(CL_NS(analysis)::TokenStream* source) { return BuildChain(source); }

    bool Stemming() const { return m_mode == AnalysisMode::Index; }
    // Whether words are split as indexed text splits them (particles
    // joined to a word take a position of their own).
    bool IndexedWords() const { return m_mode != AnalysisMode::Query; }
    bool StemReplacesWord() const { return m_stemReplacesWord; }

private:
    class SavedChain;

public:
    // A chain of this analyzer that its owner resets to each new reader and
    // uses on one thread, for many short texts: the analyzer's own chain is
    // found through a map under the search library's lock on every call.
    class Chain {
    public:
        Chain(VeskAnalyzer& analyzer, CL_NS(util)::Reader* reader);
        ~Chain();
        Chain(const Chain&) = delete;
        Chain& operator=(const Chain&) = delete;

        // The chain over the reader, from its start; read it to its end
        // before the next call.
        CL_NS(analysis)::TokenStream& Over(CL_NS(util)::Reader* reader);

    private:
        std::unique_ptr<SavedChain> m_chain;
    };

private:
    // A new chain over the reader that can be reset to another.
    SavedChain* NewSavedChain(CL_NS(util)::Reader* reader);
    CL_NS(analysis)::TokenStream* BuildChain(CL_NS(analysis)::TokenStream* words);

    const AnalysisMode m_mode;
    const ::vesk::WordsLanguage m_language;
    const bool m_stemReplacesWord = false;
};

} // namespace lucene::analysis::vesk
