#pragma once

#include <QString>

#include <cstdint>

class Statement;

// Iterates the rows of a statement. The statement counts its live cursors and
// is reset when the last one goes, so it can be stepped again from the first
// row. Column reads fail (and read nothing) for an index at or beyond the
// statement's column count.
class Cursor {
public:
    explicit Cursor(Statement& statement);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // True when the engine returned a row; false at the end, on any error and
    // without a handle.
    bool Step();

    bool ReadInt(int column, int32_t& value) const;
    // Keeps the low 16 bits.
    bool ReadInt16(int column, int16_t& value) const;
    // A field of capacity n holds at most n - 1 characters; longer text is cut.
    bool ReadText(int column, QString& value, int capacity) const;
    bool ReadText(int column, QString& value) const;
    QString ColumnName(int column) const;
    // True for SQL NULL and for a column that does not exist.
    bool IsNull(int column) const;

private:
    bool HasColumn(int column) const;

    Statement& m_statement;
};
