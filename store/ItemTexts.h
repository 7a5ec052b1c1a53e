#pragma once

#include "store/CopyText.h"
#include "store/Statement.h"

#include <QString>

#include <cstdint>

// Reads the texts of items one after another, as Catalogue::GetItemText
// gives them, with one statement bound afresh for each item: on a long
// list of items the statement's lookup and reset were much of the work.
// While the items are of one book, its copy is looked up once: a reader
// is made for one list of items.
class ItemTexts {
public:
    ItemTexts();

    // The item's text; empty when the item is missing, and when the book's
    // copy cannot be read (the user is told, once per book).
    QString Of(int32_t bookId, int32_t itemNo);
    // The item's text (empty when the item is missing); false, with the
    // reason, when the book's copy cannot be read.
    bool Read(int32_t bookId, int32_t itemNo, QString& text, QString* error = nullptr);

private:
    Statement m_statement;
    KeptCopy m_copy;
};
