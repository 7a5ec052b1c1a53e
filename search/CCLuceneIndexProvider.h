#pragma once

#include <CLucene.h>

#include <QHash>
#include <QStringList>

#include <functional>
#include <set>

#include <memory>

class ICBookDP;

namespace vesk {

// Hands out the index documents of one book, one at a time.
class ICLuceneIndexProvider {
public:
    static constexpr int kKindItems = 0;
    static constexpr int kKindFootnotes = 2;

    virtual ~ICLuceneIndexProvider() = default;
    // The next document of the kind (items or footnotes), owned by the
    // caller; null when the book has no further one, and for other kinds.
    virtual std::unique_ptr<CL_NS(document)::Document> NextDocument(int kind) = 0;
};

// The index documents of a book read through its data provider (not owned):
// every item with its text, the titles of all table-of-contents entries that
// point at it and the texts of the footnotes and endnotes it refers to; then
// each footnote that no item refers to, placed at the first item of its page.
// Texts and titles are reduced to their words (MarkupPlainText).
class CCLuceneIndexProvider : public ICLuceneIndexProvider {
public:
    CCLuceneIndexProvider(ICBookDP& book, int bookId);
    std::unique_ptr<CL_NS(document)::Document> NextDocument(int kind) override;

private:
    ICBookDP& m_book;
    int m_bookId;
    int m_nextItem = 0;
    int m_nextFootnote = 0;
    int m_itemCount = 0;
    int m_footnoteCount = 0;
    // Titles by item: a chapter and its first sub-heading (or a juz and a
    // surah) often point at the same item, and each item gets them all.
    QHash<int, QStringList> m_titles;
    // Footnotes that an item has referred to so far.
    std::set<int> m_referenced;
};

// Writes every item document, then every footnote document of the provider.
// afterAdd, when given, is told the kind of each document written; its false
// stops the writing, and the answer is then false too.
class IndexWriterHolder;
bool AddBookToIndex(IndexWriterHolder& writer, ICLuceneIndexProvider& provider,
                    const std::function<bool(int kind)>& afterAdd = {});
// The same for documents analysed on their own thread (DocumentAnalysis).
class DocumentAnalysis;
bool AddBookToIndex(IndexWriterHolder& writer, DocumentAnalysis& analysis,
                    const std::function<bool(int kind)>& afterAdd = {});

} // namespace vesk
