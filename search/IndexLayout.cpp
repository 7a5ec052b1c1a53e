#include "search/IndexLayout.h"

#include "search/WideText.h"

#include <algorithm>
#include <limits>

namespace vesk::index {

namespace {

void AddField(CL_NS(document)::Document& document, const wchar_t* name, const QString& value, int flags)
{
    const std::wstring wide = ToWide(value);
    document.add(*new CL_NS(document)::Field(name, wide.c_str(), flags));
}

std::unique_ptr<CL_NS(document)::Document> MakeDocument(int bookId, int number)
{
    auto document = std::make_unique<CL_NS(document)::Document>();
    AddField(*document, kFieldBookGuid, QString::number(bookId), kKeywordFlags);
    AddField(*document, kFieldItemNo, QString::number(number), kStoredFlags);
    return document;
}

} // namespace

std::unique_ptr<CL_NS(document)::Document> MakeItemDocument(int bookId, int itemNo, const QString& text,
                                                            const QStringList& titles, const QStringList& footnotes)
{
    auto document = MakeDocument(bookId, itemNo);
    if (!text.isEmpty())
        AddField(*document, kFieldText, text, kTextFlags);
    for (const QString& title : titles) {
        if (!title.isEmpty())
            AddField(*document, kFieldTitle, title, kTextFlags);
    }
    for (const QString& footnote : footnotes) {
        if (!footnote.isEmpty())
            AddField(*document, kFieldFootnote, footnote, kTextFlags);
    }
    return document;
}

std::unique_ptr<CL_NS(document)::Document> MakeFootnoteDocument(int bookId, int itemNo, const QString& text)
{
    auto document = MakeDocument(bookId, itemNo);
    if (!text.isEmpty())
        AddField(*document, kFieldFootnote, text, kTextFlags);
    return document;
}

int LiveDocumentCount(CL_NS(index)::IndexReader& reader, const wchar_t* field, const std::wstring& text)
{
    CL_NS(index)::Term term(field, text.c_str());
    std::unique_ptr<CL_NS(index)::TermDocs> documents(reader.termDocs(&term));
    int count = 0;
    while (documents->next())
        ++count;
    documents->close();
    return count;
}

int StoredNumber(CL_NS(document)::Document& document, const wchar_t* field)
{
    const wchar_t* value = document.get(field);
    qint64 number = 0;
    for (; value && *value >= L'0' && *value <= L'9' && number <= std::numeric_limits<int>::max(); ++value)
        number = number * 10 + (*value - L'0');
    return static_cast<int>(std::min<qint64>(number, std::numeric_limits<int>::max()));
}

} // namespace vesk::index
