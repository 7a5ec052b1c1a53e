#pragma once

#include "store/ICBookDP.h"

// The book data provider over the catalogue for one book, identified by its
// BookId. It keeps only what it reads at open (footnote flag, item count,
// table of contents); every other answer runs its catalogue queries afresh.
// Create it with std::make_shared: its table-of-contents nodes hold it.
class CCBookDP_DB : public ICBookDP, public std::enable_shared_from_this<CCBookDP_DB> {
public:
    CCBookDP_DB();

    BookProperties GetBookProperties() override;
    BookTitles GetBookTitles(int32_t language) override;
    QString GetBookStyle() override;
    std::vector<Creator> GetCreators() override;
    int32_t GetKindCount() override;
    QString GetKindName(int32_t kind) override;
    int32_t GetKindCode(int32_t kind) override;
    int32_t GetCount(int32_t kind) override;
    bool GetText(int32_t kind, int32_t index, QString& text) override;
    bool GetRawText(int32_t kind, int32_t index, QString& text) override;
    int32_t GetNumber(int32_t kind, int32_t index) override;
    Position ResolveLink(int32_t linkId) override;
    QString GetPageLabel(int32_t page) override;
    std::vector<int32_t> FindPages(const QString& label) override;
    Position GetPagePosition(int32_t kind, int32_t page) override;
    int32_t GetPageOfPosition(int32_t kind, int32_t index) override;
    int32_t GetSectionCount() override;
    SectionInfo GetSection(int32_t section) override;
    int32_t GetSectionOfPosition(int32_t kind, int32_t index) override;
    Position GetSectionPosition(int32_t kind, int32_t section) override;
    QString GetPageText(int32_t kind, const QString& pageLabel, int32_t section) override;
    std::shared_ptr<ICTreeNode<int32_t>> GetTocRoot() override;
    std::shared_ptr<ICList<NamedId>> GetTocList() override;
    void SetConverter(std::shared_ptr<ICTextConverter> converter) override;
    ~CCBookDP_DB() override = default;

    // Closes the previous book and reads what the provider keeps of this one;
    // false when the catalogue has no such book.
    bool Open(int32_t bookId, int32_t startValue);
    void Close();

    int32_t BookId() const { return m_bookId; }
    int32_t StartValue() const { return m_startValue; }
    int32_t CurrentItem() const { return m_currentItem; }
    int32_t CurrentPage() const { return m_currentPage; }

private:
    int32_t m_bookId = 0;
    int32_t m_startValue = -1;
    bool m_hasFootnotes = false;
    int32_t m_itemCount = 0;
    std::shared_ptr<ICList<NamedId>> m_toc;
    std::shared_ptr<ICTextConverter> m_converter;
    int32_t m_currentItem = -1;
    int32_t m_currentPage = -1;
};
