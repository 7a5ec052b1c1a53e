#pragma once

#include "store/CatalogueRecords.h"
#include "store/Cursor.h"
#include "store/Database.h"
#include "store/Statement.h"

// A statement on the catalogue connection with its one cursor, as every query
// routine uses them: the cursor is released (resetting the statement) before
// the statement is finalized.
class CatalogueQuery {
public:
    CatalogueQuery(const char* sql, const std::vector<SqlValue>& parameters)
        : m_statement(Database::Instance(), QString::fromLatin1(sql), parameters), m_cursor(m_statement)
    {
    }

    bool Step() { return m_cursor.Step(); }
    const Cursor& Row() const { return m_cursor; }
    int ColumnCount() const { return m_statement.ColumnCount(); }

    // The integer in `column` of the first row: -1 when no row comes back, -2
    // when the row lacks the column. A 16-bit field takes the low 16 bits.
    int32_t FirstInt(int column);
    int32_t FirstInt16(int column);

    // The title of the row whose language column equals langId, otherwise of
    // the last row read; empty when there is no row or a row lacked a column.
    QString TitleInLanguage(int langColumn, int titleColumn, int capacity, int32_t langId);

    // The rows of an item or footnote and of the one after it: the range runs
    // from the first one's address to the next one's, or to the end of the
    // file (length -1) when there is no next one. Address -1 when the item is
    // missing or the rows lack one of the columns up to lastColumn.
    XmlRange ReadXmlRange(int32_t number, int numberColumn, int addressColumn, int lastColumn);

private:
    Statement m_statement;
    Cursor m_cursor;
};
