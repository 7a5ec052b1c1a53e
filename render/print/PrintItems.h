#pragma once

#include "render/convert/BookItemHtml.h"
#include "render/convert/CCBookXml2Html.h"
#include "render/convert/Xml2HtmlOptions.h"

#include <QString>

#include <memory>

class ICBookDP;

// The HTML of a book's items for printing: each item's XML converted as the
// book window converts it, with its own converter so that printing does not
// disturb the window's; its page bars carry the marks that give the printed
// sheets their page labels.
class CCPrintItems {
public:
    CCPrintItems(std::shared_ptr<ICBookDP> provider, const Xml2HtmlOptions& options);
    int Count() const;
    QString Html(int item);

private:
    std::shared_ptr<ICBookDP> m_provider;
    Xml2HtmlOptions m_options;
    CCBookFootnoteSource m_footnotes;
    CCBookXml2Html m_converter;
};
