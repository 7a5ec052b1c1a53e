#pragma once

#include "store/CatalogueRecords.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The book lists of the collections dialog.

// The entries of its source list that come before the collections (their
// texts are fixed, not translated).
enum CollectionSource { kAllLibraries = 0, kCurrentLibrary = 1, kOpenBooks = 2, kFirstCollection = 3 };
QStringList FixedCollectionSources();

// The source entry to select when the list is filled: the entry whose text is
// `chosenName`, else "Current Library"; but "All Libraries" when "Current
// Library" would be selected and the book to select (0: none) is not in the
// current library.
int ChooseCollectionSource(const QStringList& entries, const QString& chosenName, int bookToSelect,
                           const std::function<bool(int bookId)>& inCurrentLibrary);

// Each book read with GetBookInfo in the language; books the catalogue no
// longer has are left out.
std::vector<BookInfo> ReadCollectionBooks(const std::vector<int>& bookIds, int langId);

// The grid's cells of a book: view title, pages, volume (empty for 0),
// author, translator, the name of its original language and the names of
// the libraries that hold it, in the interface language `uiLangId`.
QStringList CollectionBookCells(const BookInfo& book, int uiLangId);
