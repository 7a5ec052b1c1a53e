#pragma once

#include <QList>
#include <QString>

// A book of a library XML document, with the group it belongs to (group
// number 0 or less: no group).
struct LibraryXmlBook {
    QString guid;
    QString title;
    int groupNo = 0;
    QString groupGuid;
    QString groupTitle;
};

// The library XML document that shows a collection as a library: the books in
// ascending group order, each run of books of one positive group inside a
// "group" element. Titles and GUIDs are escaped, so the text is always
// well-formed XML.
QString WriteLibraryXml(const QString& title, QList<LibraryXmlBook> books);
