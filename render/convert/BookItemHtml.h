#pragma once

#include "render/convert/CCBookXml2Html.h"
#include "render/convert/Xml2HtmlOptions.h"

#include <QString>

#include <cstdint>
#include <functional>

class ICBookDP;

// The HTML of one item as a book window shows it: the item converted with
// the page it begins on and the book's view title, headed by the bar of the
// page that begins with it, closed by a page marker when its page ends
// after it without a marker of the item's own (the book's last item, a
// section's last item), all inside a div carrying the style of the item's
// section.
QString RenderBookItem(ICBookDP& provider, CCBookXml2Html& converter, Xml2HtmlOptions options, QString xml, int32_t item);

// Beneath an item that a search found through its footnotes: those of the
// item's footnotes in which `mark` marks words, converted, each in its own
// block with its own direction; empty when it marks none.
QString MarkedFootnotesHtml(ICBookDP& provider, CCBookXml2Html& converter, Xml2HtmlOptions options,
                            const QString& itemXml, const std::function<QString(const QString&)>& mark);

// The footnotes of a page for the converter: the page with that label in the
// section of the item that carries the link identifier.
class CCBookFootnoteSource : public CCBookXml2Html::FootnoteSource {
public:
    explicit CCBookFootnoteSource(ICBookDP& provider) : m_provider(provider) {}
    QString Call(const QString& pageLabel, int linkId) override;

private:
    ICBookDP& m_provider;
};
