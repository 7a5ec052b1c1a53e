/*
 * Keeps the page chosen for printing as three user settings and builds it again from them, with
 * all lengths in millimetres. StoredPageLayout() takes the settings only when size and margins
 * both parse and the margins fit the paper; otherwise it returns the default layout, so unset or
 * damaged settings still give a page. The two functions share the keys and the comma-separated
 * number format, so one cannot change without the other.
 */
#include "render/view/PrintPageLayout.h"

#include "base/UserSettings.h"
#include "render/view/PageDecoration.h"

#include <QSizeF>
#include <QStringList>

namespace {

const QString kPageSize = QStringLiteral("Print/PageSizeMm");
const QString kLandscape = QStringLiteral("Print/Landscape");
const QString kMargins = QStringLiteral("Print/MarginsMm");

// Numbers written as "a,b,...": empty when the text holds fewer or any
// that is not a number.
QList<double> ReadNumbers(const QString& text, int count)
{
    // One bad part rejects the whole list: with a count of 2, "210,297" gives {210, 297}, while
    // "210", "210,x" and "210,-1" give an empty list. An unset setting is empty text, which splits
    // into one empty part and fails the same way.
    const QStringList parts = text.split(u',');
    QList<double> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const double number = part.trimmed().toDouble(&ok);
        if (!ok || number < 0)
            return {};
        numbers.append(number);
    }
    return numbers.size() == count ? numbers : QList<double>{};
}

} // namespace

QPageLayout StoredPageLayout()
{
    const auto settings = OpenUserSettings();
    const QList<double> size = ReadNumbers(settings->value(kPageSize).toString(), 2);
    const QList<double> margins = ReadNumbers(settings->value(kMargins).toString(), 4);
    if (size.isEmpty() || margins.isEmpty() || size[0] <= 0 || size[1] <= 0)
        return DefaultPageLayout();
    QPageLayout layout(QPageSize(QSizeF(size[0], size[1]), QPageSize::Millimeter),
                       settings->value(kLandscape).toBool() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Millimeter);
    // Margins that leave no room on the page are not taken.
    if (!layout.setMargins(QMarginsF(margins[0], margins[1], margins[2], margins[3])))
        return DefaultPageLayout();
    return layout;
}

void StorePageLayout(const QPageLayout& layout)
{
    // A page size is always given upright, whatever the orientation, so A4 landscape is stored as
    // "210,297" and needs the separate landscape flag.
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const auto settings = OpenUserSettings();
    settings->setValue(kPageSize, QStringLiteral("%1,%2").arg(size.width()).arg(size.height()));
    settings->setValue(kLandscape, layout.orientation() == QPageLayout::Landscape);
    settings->setValue(kMargins, QStringLiteral("%1,%2,%3,%4")
                                     .arg(margins.left())
                                     .arg(margins.top())
                                     .arg(margins.right())
                                     .arg(margins.bottom()));
}
