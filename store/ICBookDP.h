#pragma once

#include "lists/ICList.h"
#include "store/ICTextConverter.h"
#include "store/ICTreeNode.h"
#include "store/NamedId.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A place in a book: a content kind and an index within it. For the main
// text the index is the item number (from 0); for footnotes the footnote
// number. (-1, -1) means there is no such position.
struct Position {
    int32_t kind = -1;
    int32_t index = -1;

    friend bool operator==(const Position&, const Position&) = default;
};

// Content kinds of a book.
enum ContentKind : int32_t { KindMain = 1, KindFootnote = 2, KindExplanation = 3 };

struct BookProperties {
    QString Guid;
    QString GroupGuid;
    int16_t VolumeNo = 0;
    int16_t PagesNumber = 0;
    int32_t LangId = 0;
    int16_t TypeId = 0;
    int16_t SizeId = 0;
    int16_t TimePeriodId = 0;
    QString PublishYear;
    QString Resource;
    QString Picture;
    QString Style;
};

struct BookTitles {
    int32_t LangId = 0;
    QString Title;
    QString ViewTitle;
    QString Publisher;
    QString PublishPlace;
};

// Creator roles: 1 author, 2 translator, 3 owner, 4 editor, 0 other.
struct Creator {
    bool main = false;
    int32_t role = 0;
    QString name;
};

// Everything empty or zero for an unknown section.
struct SectionInfo {
    QString Title;
    QString Style;
    int32_t Start = 0;
    int16_t Type = 0;
};

// What a book window asks of one open book: what the book is, how its
// content is divided and what each item's text is. Providers answer with
// values (false, -1, (-1, -1), empty text or lists), never with exceptions.
class ICBookDP {
public:
    virtual BookProperties GetBookProperties() = 0;
    // language: a primary language number.
    virtual BookTitles GetBookTitles(int32_t language) = 0;
    virtual QString GetBookStyle() = 0;
    virtual std::vector<Creator> GetCreators() = 0;
    virtual int32_t GetKindCount() = 0;
    virtual QString GetKindName(int32_t kind) = 0;
    virtual int32_t GetKindCode(int32_t kind) = 0;
    virtual int32_t GetCount(int32_t kind) = 0;
    // The text of a position, converted for display where the kind asks for it.
    virtual bool GetText(int32_t kind, int32_t index, QString& text) = 0;
    // The stored XML text of a position.
    virtual bool GetRawText(int32_t kind, int32_t index, QString& text) = 0;
    virtual int32_t GetNumber(int32_t kind, int32_t index) = 0;
    virtual Position ResolveLink(int32_t linkId) = 0;
    virtual QString GetPageLabel(int32_t page) = 0;
    virtual std::vector<int32_t> FindPages(const QString& label) = 0;
    virtual Position GetPagePosition(int32_t kind, int32_t page) = 0;
    virtual int32_t GetPageOfPosition(int32_t kind, int32_t index) = 0;
    virtual int32_t GetSectionCount() = 0;
    virtual SectionInfo GetSection(int32_t section) = 0;
    virtual int32_t GetSectionOfPosition(int32_t kind, int32_t index) = 0;
    virtual Position GetSectionPosition(int32_t kind, int32_t section) = 0;
    virtual QString GetPageText(int32_t kind, const QString& pageLabel, int32_t section) = 0;
    virtual std::shared_ptr<ICTreeNode<int32_t>> GetTocRoot() = 0;
    virtual std::shared_ptr<ICList<NamedId>> GetTocList() = 0;
    virtual void SetConverter(std::shared_ptr<ICTextConverter> converter) = 0;
    virtual ~ICBookDP() = default;

    // Kind names and codes, the same for every provider.
    static QString KindName(int32_t kind)
    {
        switch (kind) {
        case KindMain: return QStringLiteral("Main");
        case KindFootnote: return QStringLiteral("Footnote");
        case KindExplanation: return QStringLiteral("Explanation");
        default: return QStringLiteral("None");
        }
    }

    static int32_t KindCode(int32_t kind)
    {
        switch (kind) {
        case KindMain: return 1;
        case KindFootnote: return 3;
        case KindExplanation: return 2;
        default: return 0;
        }
    }
};
