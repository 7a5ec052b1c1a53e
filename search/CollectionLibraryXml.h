#pragma once

#include <QString>

#include <set>

// The library XML text that shows a collection as a library: its books read
// from the catalogue (GUID, view title and group in the primary language
// `langId`), grouped by book group. Books the catalogue no longer has are
// left out.
QString CollectionLibraryXml(const QString& collectionName, const std::set<int>& bookIds, int langId);
