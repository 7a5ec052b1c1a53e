#pragma once

#include "store/IdIndex.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <map>

// Everything read from one book XML file, indexed from 0.
struct BookXmlTables {
    struct Creator {
        bool main = false;
        int32_t role = 0;
        QString name;
    };
    struct Section {
        QString title;
        QString style;
        int32_t start = 0;
        int16_t type = 0;
    };
    struct TocEntry {
        QString title;
        int32_t item = 0;
        int32_t level = 0;
        int32_t parent = -1;
    };
    // A text cut from the book: `length` bytes of utf8 from byte `start`.
    struct TextSpan {
        qint64 start = 0;
        qint64 length = 0;
    };

    // The whole book as UTF-8. Item and footnote texts stay spans of it and
    // become strings only when asked for: most of a book is never shown.
    QByteArray utf8;

    // The "book" element (guids without surrounding braces) and the "style" text.
    QString guid;
    QString groupGuid;
    QString alignGuid; // books with the same one align item by item on their item ids
    QString coverPicture;
    QString publishYear;
    QString publishPlace;
    QString publisher;
    QString title;
    QString viewTitle;
    QString style;
    int32_t langId = -1; // primary language number, -1 for an unknown code
    int16_t volume = 0;
    int16_t pagesNumber = 0;
    int16_t bookSize = 0;
    int16_t docType = 0;
    QList<Creator> creators;

    QList<TextSpan> items;        // item texts
    IdIndex itemIds;              // "id" of each started item
    QList<int32_t> itemPage;      // last page started before each item, -1 before the first
    QList<QString> pages;         // page labels in document order
    QList<int32_t> pageFirstItem; // items started before each page
    std::multimap<QString, int32_t> pageLookup;
    std::map<int32_t, int32_t> pageItemMap;
    QList<Section> sections;
    QList<int32_t> sectionFirstItem;
    QList<int32_t> sectionFirstPage;
    QList<TocEntry> toc; // entry 0 is the book itself

    QList<TextSpan> footnotes;
    IdIndex footnoteIds;          // "noteId" of each footnote
    QList<int32_t> footnoteSectionFirst;
    std::map<int32_t, int32_t> footnotePageMap;
    std::map<int32_t, int32_t> footnotePage;
    bool hasFootnotes = false;

    // The text of an item or footnote.
    QString Text(const TextSpan& span) const;
    // Its UTF-8 bytes, as the book holds them.
    QByteArrayView Utf8(const TextSpan& span) const;

    // The first page with the label inside section s (pages from the section's
    // first page up to the next section's); -1 when there is none. A section
    // outside the table does not limit the search.
    int32_t FindPage(const QString& label, int32_t section) const;
};
