#include "render/convert/PageMark.h"

#include "store/XmlText.h"

#include <QUrl>

namespace {

const QString kScheme = QStringLiteral("vesk-page:");

} // namespace

QString PageMarkHtml(const QString& label)
{
    // The negative margin gives the pixel back, so the mark moves no line.
    const QString address = kScheme + QString::fromLatin1(QUrl::toPercentEncoding(label));
    return QStringLiteral("<a class=\"vesk-page-mark\" href=\"") + EscapeXmlChars(XmlCharSet::Markup, address)
        + QStringLiteral("\" style=\"display:block;height:1px;margin-bottom:-1px\"></a>");
}

QString PageMarkLabel(const QString& address)
{
    if (!address.startsWith(kScheme))
        return {};
    return QUrl::fromPercentEncoding(address.mid(kScheme.size()).toLatin1());
}
