#pragma once

#include <QString>

// The data paths, all below the working folder (the installation or library
// folder): the catalogue "Data/data.db", the book files "Data/XML/", the
// full-text index "Data/Indices/" and the data folder "Data/" itself.
// Folder paths end with "/", except IndexPath's.
class DataPaths {
public:
    static void SetWorkingFolder(const QString& folder);
    static QString WorkingFolder();
    static QString DataFolder();
    static QString CatalogueFile();
    static QString XmlFolder();
    static QString IndexFolder();
    // The index folder without its trailing "/", as the search library names it.
    static QString IndexPath();
    // The catalogue's copy of a book: "Data/XML/<bookId>.xml".
    static QString BookXmlFile(int bookId);
};
