#pragma once

#include "search/RecordedTokenStream.h"
#include "search/SnowballStemmer.h"
#include "search/WordTokenCache.h"

#include <CLucene.h>

#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vesk {

class ICLuceneIndexProvider;

// Makes and analyses the index documents of a book on a thread of its own,
// so that the caller's thread only writes them into the index (and can
// write the book's catalogue rows meanwhile). Documents come out in the
// provider's order, items first, then footnotes; their tokenized fields
// carry the tokens already made, the very tokens the writer's own analysis
// would make. A bounded number of documents waits at a time.
class DocumentAnalysis {
public:
    struct Document {
        int kind = 0;
        // The tokens of the document's fields (a field does not own them).
        std::vector<std::unique_ptr<RecordedTokenStream>> tokens;
        std::unique_ptr<CL_NS(document)::Document> document;
    };

    // Documents pass between the threads in batches; about kDepth of them
    // wait for the writer at most.
    static constexpr size_t kBatch = 128;
    static constexpr size_t kDepth = 2048;

    // Starts at once; the provider is used by the thread only, until the
    // last document is out or the analysis is destroyed. The language of
    // the book's words chooses the word forms of other scripts than Arabic.
    explicit DocumentAnalysis(ICLuceneIndexProvider& provider, WordsLanguage language = WordsLanguage::Other);
    // The same with the words the cache has analysed already (of its
    // language), kept for the next book; the cache is held while in use.
    DocumentAnalysis(ICLuceneIndexProvider& provider, std::shared_ptr<WordTokenCache> words);
    // Stops the thread (documents not taken are dropped).
    ~DocumentAnalysis();
    DocumentAnalysis(const DocumentAnalysis&) = delete;
    DocumentAnalysis& operator=(const DocumentAnalysis&) = delete;

    // The next document; false after the last one, and when the analysis
    // failed (Error() then says why). The document given in (written by
    // now) goes back to the analysis thread, which frees it: memory goes
    // back to the thread that took it, and the two do not contend for the
    // allocator.
    bool Next(Document& document);
    QString Error() const;

private:
    using Batch = std::vector<Document>;

    void Run(ICLuceneIndexProvider& provider);
    // Hands the batch to the writer (waiting while kDepth documents wait)
    // and takes back the documents written; false once stopped.
    bool Publish(Batch& batch, Batch& spent);

    mutable std::mutex m_mutex;
    std::condition_variable m_readyChanged;
    std::condition_variable m_spaceChanged;
    // Shared: documents for the writer, documents written.
    std::deque<Document> m_ready;
    Batch m_spent;
    bool m_writerWaits = false;
    bool m_analysisWaits = false;
    bool m_done = false;
    bool m_stop = false;
    QString m_error;
    // The writer's own: the documents taken, those written since.
    std::deque<Document> m_taken;
    Batch m_written;
    std::shared_ptr<WordTokenCache> m_words;
    std::thread m_thread;
};

} // namespace vesk
