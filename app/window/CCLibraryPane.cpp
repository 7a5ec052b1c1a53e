#include "app/window/CCLibraryPane.h"

#include <QTreeWidget>
#include <QVBoxLayout>

CCLibraryPane::CCLibraryPane(QWidget* parent)
    : QWidget(parent)
    , m_tree(new QTreeWidget(this))
{
    m_tree->setObjectName(QStringLiteral("tree1027"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_tree);
}
