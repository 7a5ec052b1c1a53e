#pragma once

#include <CLucene.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

// The documents of the full-text index. Item documents carry the book (a
// term, for deleting a book and for domains), the book and the item's index
// within the book as one stored value (read for every hit), its text, the titles of every
// table-of-contents entry that points at it and the texts of the footnotes
// it refers to; a footnote that no item refers to gets a document of its own
// with the book, the item it is placed at and its text. Texts are given with
// markup already removed; empty texts add no field.
namespace vesk::index {

inline constexpr const wchar_t* kFieldBookGuid = L"BookGUID";
inline constexpr const wchar_t* kFieldHit = L"Hit";
inline constexpr const wchar_t* kFieldText = L"Text";
inline constexpr const wchar_t* kFieldTitle = L"Title";
inline constexpr const wchar_t* kFieldFootnote = L"Footnote";

// Field flags of the search library: one untokenized term without norms,
// not stored (194), stored only (17), tokenized and not stored (34).
inline constexpr int kKeywordFlags = int(CL_NS(document)::Field::STORE_NO) | int(CL_NS(document)::Field::INDEX_UNTOKENIZED)
    | int(CL_NS(document)::Field::INDEX_NONORMS);
inline constexpr int kStoredFlags = int(CL_NS(document)::Field::STORE_YES) | int(CL_NS(document)::Field::INDEX_NO);
inline constexpr int kTextFlags = int(CL_NS(document)::Field::STORE_NO) | int(CL_NS(document)::Field::INDEX_TOKENIZED);

std::unique_ptr<CL_NS(document)::Document> MakeItemDocument(int bookId, int itemNo, const QString& text,
                                                            const QStringList& titles,
                                                            const QStringList& footnotes = {});
std::unique_ptr<CL_NS(document)::Document> MakeFootnoteDocument(int bookId, int itemNo, const QString& text);

// The documents holding the term that are not deleted.
int LiveDocumentCount(CL_NS(index)::IndexReader& reader, const wchar_t* field, const std::wstring& text);

// The book and item numbers a document stores; 0 for a number it lacks.
struct StoredHit {
    int bookId = 0;
    int itemNo = 0;
};
StoredHit ReadStoredHit(const CL_NS(document)::Document& document);

} // namespace vesk::index
