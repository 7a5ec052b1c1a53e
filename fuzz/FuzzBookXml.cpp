// libFuzzer entry for book files: any byte string must go through the
// encoding check, the book reader and the item converter without crash, leak
// or hang. The bytes are read as a whole book file and, since whole books
// that parse are rare, also converted as the XML of one item.
#include "base/DataPaths.h"
#include "render/convert/CCBookXml2Html.h"
#include "store/BookXmlFile.h"
#include "store/XmlTextEncoding.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// At most this many items of a parsed book are converted.
constexpr qsizetype kMaxItems = 64;

// The last byte picks the conversion's options, so that every path of the
// converter is reached.
Xml2HtmlOptions OptionsFrom(uint8_t bits)
{
    Xml2HtmlOptions options;
    options.pageBar = bits & 1;
    options.footnotesAtPageEnd = bits & 2;
    options.footnoteMode = bits & 4;
    options.scriptSwap = bits & 8;
    options.keepDiacritics = bits & 16;
    return options;
}

// Hands the converter the footnotes of the parsed book.
class Footnotes : public CCBookXml2Html::FootnoteSource {
public:
    explicit Footnotes(const BookXmlTables& tables) : m_tables(tables) {}
    QString Call(const QString&, int link) override
    {
        const qsizetype index = m_tables.footnoteIds.Find(link);
        return index >= 0 && index < m_tables.footnotes.size() ? m_tables.Text(m_tables.footnotes[index]) : QString();
    }

private:
    const BookXmlTables& m_tables;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader's log would grow without end: it goes to a folder that is
    // never made.
    DataPaths::SetWorkingFolder(QStringLiteral("/nonexistent/vesk-fuzz"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    const Xml2HtmlOptions options = OptionsFrom(data[size - 1]);
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CCBookXml2Html converter;
    QString html;
    converter.Convert(options, QString::fromUtf8(bytes), html, QStringLiteral("1"), QString(), QStringLiteral("t"));

    if (!DecodeXmlToUtf8(bytes))
        return 0;
    BookXmlTables tables;
    ParseBookXml(bytes, QStringLiteral("fuzz.xml"), tables);
    Footnotes footnotes(tables);
    converter.SetFootnoteSource(&footnotes);
    const qsizetype items = std::min(tables.items.size(), kMaxItems);
    for (qsizetype i = 0; i < items; ++i) {
        const qsizetype page = i < tables.itemPage.size() ? tables.itemPage[i] : -1;
        const QString label = page >= 0 && page < tables.pages.size() ? tables.pages[page] : QString();
        converter.Convert(options, tables.Text(tables.items[i]), html, label, QString(), tables.viewTitle);
    }
    return 0;
}
