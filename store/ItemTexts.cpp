#include "store/ItemTexts.h"

#include "store/Cursor.h"
#include "store/Database.h"

ItemTexts::ItemTexts()
    : m_statement(Database::Instance(), QStringLiteral("SELECT ParagText FROM Bks_BooksItems WHERE BookId=? AND ItemNo=?;"))
{
}

QString ItemTexts::Of(int32_t bookId, int32_t itemNo)
{
    QString text;
    if (!m_statement.Bind({bookId, itemNo}))
        return text;
    Cursor row(m_statement);
    if (row.Step() && !row.ReadText(0, text))
        text.clear();
    return text;
}
