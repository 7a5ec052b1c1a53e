#pragma once

#include "render/convert/ICCallback.h"
#include "render/convert/Xml2HtmlOptions.h"
#include "store/CXmlParserImpl.h"
#include "store/IWXmlElementHandler.h"

#include <QString>

#include <memory>

// Turns the XML of one book item into the HTML fragment the book view shows:
// book elements become span, p and table markup with the display-style
// classes, page markers become page spans (optionally after a page bar and the
// footnotes of the page that ended), and the options can strip diacritics and
// swap Azerbaijani script. One converter is reused for every item of a book.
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
    // text that is not well-formed gives the HTML written up to the error.
    // Always true.
    bool Convert(const Xml2HtmlOptions& options, QString xml, QString& html, const QString& currentPage,
        const QString& pageFilter, const QString& title);

    // Not owned; needed before a conversion with footnotes at page end.
    void SetFootnoteSource(FootnoteSource* source) { m_footnoteSource = source; }
    // The id attribute of the last item's paragraph element.
    const QString& ItemId() const { return m_itemId; }

    void OnStartElement(int line, int column, const XmlElement& element) override;
    void OnCharacters(const QString& text, int depth) override;
    void OnEndElement(const XmlElement& element) override;
    void OnError(int line, int column, const QString& message, int errorCode) override;
    bool StopRequested() override;

private:
    void WritePageMarker(const XmlElement& element);
    QString PageFootnotes();
    int LinkId() const;

    QString m_html;
    QString m_itemId;
    QString m_currentPage;
    QString m_pageFilter;
    QString m_tableStartTag;
    QString m_title;
    const Xml2HtmlOptions* m_options = nullptr;
    bool m_emitText = true;
    bool m_footnotePending = false;
    bool m_inFootnoteList = false;
    FootnoteSource* m_footnoteSource = nullptr;
    CXmlParserImpl m_reader;
    // Converts the footnote blocks written at page markers; made on first use.
    std::unique_ptr<CCBookXml2Html> m_footnoteConverter;
};
