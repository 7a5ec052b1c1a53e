#include "app/window/CHelpViewer.h"

#include "app/core/StringTable.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CHelpViewer::CHelpViewer(const QString& file, bool rightToLeft, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(LoadString(7009));
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto* browser = new QTextBrowser(this);
    browser->setOpenExternalLinks(false);
    browser->setSource(QUrl::fromLocalFile(file));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    resize(600, 480);
}
