#include "search/DocumentAnalysis.h"

#include "search/CCLuceneIndexProvider.h"
#include "search/LuceneError.h"
#include "search/RecordedTokenStream.h"
#include "search/VeskAnalyzer.h"

#include <exception>

namespace vesk {

DocumentAnalysis::DocumentAnalysis(ICLuceneIndexProvider& provider)
    : m_thread([this, &provider] { Run(provider); })
{
}

DocumentAnalysis::~DocumentAnalysis()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_spaceChanged.notify_all();
    m_thread.join();
}

bool DocumentAnalysis::Push(Document document)
{
    std::unique_lock lock(m_mutex);
    if (m_ready.size() >= kDepth) {
        m_analysisWaits = true;
        m_spaceChanged.wait(lock, [this] { return m_stop || m_ready.size() <= kDepth / 2; });
        m_analysisWaits = false;
    }
    if (m_stop)
        return false;
    m_ready.push_back(std::move(document));
    const bool wake = m_writerWaits && m_ready.size() >= kBatch;
    lock.unlock();
    if (wake)
        m_readyChanged.notify_one();
    return true;
}

void DocumentAnalysis::Run(ICLuceneIndexProvider& provider)
{
    QString error;
    try {
        // The chain of an analyzer is kept per thread: this thread has an
        // analyzer of its own, made and destroyed here.
        lucene::analysis::vesk::VeskAnalyzer analyzer;
        CL_NS(analysis)::Token token;
        bool more = true;
        for (const int kind : {ICLuceneIndexProvider::kKindItems, ICLuceneIndexProvider::kKindFootnotes}) {
            while (more) {
                Document next{kind, {}, provider.NextDocument(kind)};
                if (!next.document)
                    break;
                for (CL_NS(document)::Field* field : *next.document->getFields()) {
                    if (!field->isTokenized() || !field->stringValue())
                        continue;
                    next.tokens.push_back(std::make_unique<RecordedTokenStream>(analyzer, field->name(),
                                                                                field->stringValue(), token));
                    field->setValue(next.tokens.back().get());
                }
                more = Push(std::move(next));
            }
        }
    } catch (CLuceneError& failure) {
        error = QStringLiteral("cannot analyse the text: %1").arg(LuceneErrorText(failure));
    } catch (const std::exception& failure) {
        error = QStringLiteral("cannot analyse the text: %1").arg(QString::fromLocal8Bit(failure.what()));
    }
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
        m_error = error;
    }
    m_readyChanged.notify_one();
}

bool DocumentAnalysis::Next(Document& document)
{
    std::unique_lock lock(m_mutex);
    if (m_ready.empty() && !m_done) {
        m_writerWaits = true;
        m_readyChanged.wait(lock, [this] { return m_ready.size() >= kBatch || m_done; });
        m_writerWaits = false;
    }
    if (m_ready.empty())
        return false;
    document = std::move(m_ready.front());
    m_ready.pop_front();
    const bool wake = m_analysisWaits && m_ready.size() <= kDepth / 2;
    lock.unlock();
    if (wake)
        m_spaceChanged.notify_one();
    return true;
}

QString DocumentAnalysis::Error() const
{
    const std::lock_guard lock(m_mutex);
    return m_error;
}

} // namespace vesk
