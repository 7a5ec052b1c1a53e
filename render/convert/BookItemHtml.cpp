#include "render/convert/BookItemHtml.h"

#include "render/convert/XmlText.h"
#include "store/ICBookDP.h"

QString RenderBookItem(ICBookDP& provider, CCBookXml2Html& converter, Xml2HtmlOptions options, QString xml, int32_t item)
{
    const QString title = provider.GetBookTitles(0).ViewTitle;
    options.footnoteMode = false;
    // The book's last page is closed like every other. The marker follows the
    // item rather than wrapping it, so the item keeps its link identifier.
    if (item == provider.GetCount(KindMain) - 1)
        xml += QStringLiteral("<page number=\"\"/>");
    QString html;
    converter.Convert(options, xml, html, provider.GetPageLabel(provider.GetPageOfPosition(KindMain, item)), QString(), title);
    const QString style = provider.GetSection(provider.GetSectionOfPosition(KindMain, item)).Style;
    return QStringLiteral("<div style=\"") + EscapeXmlChars(XmlCharSet::Markup, style) + QStringLiteral("\">") + html
        + QStringLiteral("</div>");
}

QString CCBookFootnoteSource::Call(const QString& pageLabel, int linkId)
{
    const Position position = m_provider.ResolveLink(linkId);
    return m_provider.GetPageText(KindFootnote, pageLabel, m_provider.GetSectionOfPosition(position.kind, position.index));
}
