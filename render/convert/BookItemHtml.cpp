#include "render/convert/BookItemHtml.h"

#include "store/XmlText.h"
#include "search/ItemFootnotes.h"
#include "store/ICBookDP.h"

#include <QRegularExpression>

namespace {

// A page whose marker repeats the label of the page before it goes on with
// that page in a new section.
bool ContinuesPreviousPage(ICBookDP& provider, int32_t page)
{
    return page > 0 && provider.GetPageLabel(page - 1) == provider.GetPageLabel(page);
}

// Whether the item's page begins at the item's start, so that the item opens
// with the page's bar: the book's first page, or a page whose marker lies
// after the previous item's text (or outside any item, before a section's
// first item). A page that begins inside the previous item's text has its bar
// there, and a page that goes on into a new section keeps its one bar.
bool OpensPage(ICBookDP& provider, CCBookXml2Html& converter, int32_t item, int32_t page, const QString& label)
{
    if (page < 0 || label.isEmpty())
        return false;
    if (item == 0)
        return true;
    if (provider.GetPageOfPosition(KindMain, item - 1) == page || ContinuesPreviousPage(provider, page))
        return false;
    QString previousXml;
    if (!provider.GetRawText(KindMain, item - 1, previousXml))
        return true;
    Xml2HtmlOptions plain;
    plain.pageBar = false;
    QString ignored;
    converter.Convert(plain, previousXml, ignored, QString(), QString(), QString());
    return converter.TextPage() != label;
}

// Whether a page marker must follow the item's text to close its page: the
// book's last item, unless its own text ends with a marker, and an item after
// which a page begins whose marker lies outside any item (before the next
// section's first item).
bool NeedsClosingMarker(ICBookDP& provider, const QString& xml, int32_t item, int32_t page)
{
    static const QRegularExpression endsWithPageMarker(QStringLiteral("<page\\b[^>]*(/>|>\\s*</page>)\\s*$"));
    static const QRegularExpression pageMarker(QStringLiteral("<page\\b"));
    if (item == provider.GetCount(KindMain) - 1)
        return !xml.contains(endsWithPageMarker);
    const int32_t next = provider.GetPageOfPosition(KindMain, item + 1);
    return next != page && !ContinuesPreviousPage(provider, next) && !xml.contains(pageMarker);
}

} // namespace

QString RenderBookItem(ICBookDP& provider, CCBookXml2Html& converter, Xml2HtmlOptions options, QString xml, int32_t item)
{
    const QString title = provider.GetBookTitles(0).ViewTitle;
    options.footnoteMode = false;
    const int32_t page = provider.GetPageOfPosition(KindMain, item);
    const QString pageLabel = provider.GetPageLabel(page);
    const QString bar = options.pageBar && OpensPage(provider, converter, item, page, pageLabel)
        ? CCBookXml2Html::PageBar(pageLabel, title, options.pageMarks)
        : QString();
    // The closing marker ends the page's text: with "Footnote" on, the page's
    // footnotes follow the item. It carries no label, so it writes no bar.
    if (NeedsClosingMarker(provider, xml, item, page))
        xml += QStringLiteral("<page number=\"\"/>");
    QString html;
    converter.Convert(options, xml, html, pageLabel, QString(), title);
    const QString style = provider.GetSection(provider.GetSectionOfPosition(KindMain, item)).Style;
    return QStringLiteral("<div style=\"") + EscapeXmlChars(XmlCharSet::Markup, style) + QStringLiteral("\">") + bar
        + html + QStringLiteral("</div>");
}

QString MarkedFootnotesHtml(ICBookDP& provider, CCBookXml2Html& converter, Xml2HtmlOptions options,
                            const QString& itemXml, const std::function<QString(const QString&)>& mark)
{
    options.pageBar = false;
    options.footnotesAtPageEnd = false;
    options.footnoteMode = false;
    QString blocks;
    for (const vesk::ItemFootnote& footnote : vesk::ItemFootnotes(provider, itemXml)) {
        if (footnote.xml.isEmpty())
            continue;
        const QString marked = mark(footnote.xml);
        if (marked == footnote.xml)
            continue;
        QString html;
        converter.Convert(options, marked, html, QString(), QString(), QString());
        const QString direction = converter.TextDirection();
        blocks += QStringLiteral("<div dir=\"") + (direction.isEmpty() ? QStringLiteral("auto") : direction)
            + QStringLiteral("\" class=\"vesk-hit-footnote\">") + html + QStringLiteral("</div>");
    }
    return blocks.isEmpty() ? QString() : QStringLiteral("<hr>") + blocks;
}

QString CCBookFootnoteSource::Call(const QString& pageLabel, int linkId)
{
    const Position position = m_provider.ResolveLink(linkId);
    QString text = m_provider.GetPageText(KindFootnote, pageLabel, m_provider.GetSectionOfPosition(position.kind, position.index));
    // A page's marker sits inside the last footnote of the page before it, so
    // a text made of the page's own footnotes lacks it; the block shows only
    // the text after that marker, so it goes in front of the footnotes.
    const QString label = EscapeXmlChars(XmlCharSet::Markup, pageLabel);
    const QRegularExpression marker(QStringLiteral("<page\\b[^>]*\\bnumber\\s*=\\s*([\"'])")
                                    + QRegularExpression::escape(label) + QStringLiteral("\\1"));
    static const QRegularExpression footnotesStart(QStringLiteral("^\\s*<footnotes>"));
    const QRegularExpressionMatch start = footnotesStart.match(text);
    if (start.hasMatch() && !text.contains(marker))
        text.insert(start.capturedEnd(), QStringLiteral("<page number=\"") + label + QStringLiteral("\"/>"));
    return text;
}
