#pragma once

#include "base/ICCallback.h"
#include "render/convert/Xml2HtmlOptions.h"
#include "store/CXmlParserImpl.h"
#include "store/IWXmlElementHandler.h"

#include <QString>

#include <memory>
#include <vector>

// Turns the XML of one book item into the HTML fragment the book view shows:
// book elements become span, p and table markup with the display-style
// classes, page markers become page spans (optionally after a page bar and the
// footnotes of the page that ended), and the options can strip diacritics and
// swap Azerbaijani script. Footnotes, headings and footnote blocks carry the
// direction of their own text, so that a translation in a left-to-right
// language reads left to right inside a right-to-left book and the reverse.
// One converter is reused for every item of a book.
class CCBookXml2Html : public IWXmlElementHandler {
public:
    // Gives the footnote XML for (page label, link identifier).
    using FootnoteSource = ICCallback2<QString, const QString&, int>;

    CCBookXml2Html();
    ~CCBookXml2Html() override;
    CCBookXml2Html(const CCBookXml2Html&) = delete;
    CCBookXml2Html& operator=(const CCBookXml2Html&) = delete;

    // Converts one item. currentPage is the label of the page the item begins
    // on, pageFilter (normally empty) limits the character data written to the
    // page with that label, title goes to the right end of the page bar. A
    // page bar is written at a marker only when text follows it in the item:
    // the bar of a page that begins after the item's text heads the next
    // item instead (PageBar). A text that is not well-formed gives the HTML
    // written up to the error. Always true.
    bool Convert(const Xml2HtmlOptions& options, QString xml, QString& html, const QString& currentPage,
        const QString& pageFilter, const QString& title);

    // Not owned; needed before a conversion with footnotes at page end.
    void SetFootnoteSource(FootnoteSource* source) { m_footnoteSource = source; }
    // The id attribute of the last item's paragraph element.
    const QString& ItemId() const { return m_itemId; }
    // The label of the last page marker of the last item that has text after
    // it (where that page's text begins inside the item); empty when none has.
    const QString& TextPage() const { return m_textPage; }
    // "ltr" or "rtl": the direction in which most letters of the text the
    // last conversion wrote read; empty when it wrote no letters.
    QString TextDirection() const;

    // The grey bar that heads the page with this label; with `printMark`
    // it carries the page's mark for printing (PageMarkHtml).
    static QString PageBar(const QString& label, const QString& title, bool printMark);

    void OnStartElement(const XmlElement& element, const IWXmlPositionSource& where) override;
    void OnCharacters(QByteArrayView utf8, int depth) override;
    void OnEndElement(const XmlElement& element) override;
    void OnError(int line, int column, const QString& message, int errorCode) override;
    bool StopRequested() override;

private:
    // Letters of each writing direction.
    struct LetterCount {
        int leftToRight = 0;
        int rightToLeft = 0;
        void Add(QStringView text);
        // "ltr", "rtl", or empty without letters.
        QString Direction() const;
    };
    // An element whose direction follows its own text: where its start tag
    // takes the dir attribute, and the letters written inside it so far.
    struct DirectedElement {
        qsizetype attributeAt = 0;
        LetterCount letters;
    };

    void WritePageMarker(const XmlElement& element);
    bool TextFollows(qint64 byteOffset) const;
    void OpenDirectedElement(qsizetype attributeAt);
    void CloseDirectedElement();
    QString PageFootnotes();
    int LinkId() const;

    QString m_html;
    QString m_itemId;
    QString m_currentPage;
    QString m_pageFilter;
    QString m_tableStartTag;
    QString m_title;
    QString m_textPage;
    // The item's XML as the reader parses it.
    QByteArray m_xml;
    LetterCount m_letters;
    std::vector<DirectedElement> m_directed;
    const Xml2HtmlOptions* m_options = nullptr;
    bool m_emitText = true;
    bool m_footnotePending = false;
    bool m_inFootnoteList = false;
    FootnoteSource* m_footnoteSource = nullptr;
    CXmlParserImpl m_reader;
    // Converts the footnote blocks written at page markers; made on first use.
    std::unique_ptr<CCBookXml2Html> m_footnoteConverter;
};
