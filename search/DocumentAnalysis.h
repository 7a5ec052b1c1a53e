#pragma once

#include "search/RecordedTokenStream.h"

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

    // Documents that may wait for the writer. The threads wake each other
    // in batches, not for every document: a waiting writer when kBatch
    // documents wait, a waiting analysis when the queue is half empty.
    static constexpr size_t kDepth = 4096;
    static constexpr size_t kBatch = 256;

    // Starts at once; the provider is used by the thread only, until the
    // last document is out or the analysis is destroyed.
    explicit DocumentAnalysis(ICLuceneIndexProvider& provider);
    // Stops the thread (documents not taken are dropped).
    ~DocumentAnalysis();
    DocumentAnalysis(const DocumentAnalysis&) = delete;
    DocumentAnalysis& operator=(const DocumentAnalysis&) = delete;

    // The next document; false after the last one, and when the analysis
    // failed (Error() then says why).
    bool Next(Document& document);
    QString Error() const;

private:
    void Run(ICLuceneIndexProvider& provider);
    bool Push(Document document);

    mutable std::mutex m_mutex;
    std::condition_variable m_readyChanged;
    std::condition_variable m_spaceChanged;
    std::deque<Document> m_ready;
    bool m_writerWaits = false;
    bool m_analysisWaits = false;
    bool m_done = false;
    bool m_stop = false;
    QString m_error;
    std::thread m_thread;
};

} // namespace vesk
