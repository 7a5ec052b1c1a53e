#pragma once

#include "store/BookCopy.h"

#include <QString>

#include <cstdint>
#include <memory>

class Cursor;

// The copy of one book at a time, for a reader of many rows one after
// another: the copy is looked up (and its file's stat facts checked) when
// the rows come to another book, not for every row.
class KeptCopy {
public:
    // The copy of the book (BookCopies::Of); null with the reason in
    // `error` when it cannot be read.
    std::shared_ptr<const BookCopy> Of(int32_t bookId, QString* error);

private:
    int32_t m_bookId = 0;
    std::shared_ptr<const BookCopy> m_copy;
};

// The columns of an item or footnote row that say where its XML text is.
struct TextColumns {
    int address; // byte offset in the book's copy
    int text;    // ParagText
    int size;    // ParagSize: the text's length in bytes
};

// `size` bytes of the book's XML copy from `address`, decoded from UTF-8.
// False, with the reason in `error`, when the copy cannot be read or is
// shorter than that. With `kept`, the copy is the one it keeps.
bool ReadCopyText(int32_t bookId, int64_t address, int64_t size, QString& text, QString* error = nullptr,
                  KeptCopy* kept = nullptr);

// The XML text of an item or footnote row: the row's own ParagText when it
// keeps one (catalogues written before texts were kept only in the copy,
// and rows whose copy did not match their text), else the bytes of the copy
// the row names; empty when the row names neither.
bool ReadRowText(const Cursor& row, int32_t bookId, TextColumns columns, QString& text, QString* error = nullptr,
                 KeptCopy* kept = nullptr);

// ReadRowText, telling the user when the copy cannot be read (once per book,
// BookCopies::ReportUnreadable); the text is then empty.
QString RowTextOrReport(const Cursor& row, int32_t bookId, TextColumns columns, KeptCopy* kept = nullptr);
