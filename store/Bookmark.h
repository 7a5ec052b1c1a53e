#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

// A place in a book the user marked. The book is known by its GUID, which an
// import keeps, so the bookmark outlives a re-import that gives the book
// another BookId; bookId is the number it had when the bookmark was made.
struct Bookmark {
    int32_t id = 0; // given by the store; 0 before it is stored
    QString bookGuid;
    int32_t bookId = 0;
    int32_t itemNo = 0; // counts from 0, as in the catalogue
    QString note;
    QDateTime created; // UTC, set by the store
    // Copies from the catalogue when the bookmark was made, shown only when
    // its book is no longer in the catalogue.
    QString bookTitle;
    QString sectionTitle;
    QString pageLabel;
};
