#include "app/window/CCBookPane.h"

#include "app/core/StringTable.h"
#include "app/window/CCEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

CCBookPaneListDlg::CCBookPaneListDlg(QWidget* parent)
    : QWidget(parent)
    , m_filter(new CCEdit(this, true))
    , m_list(new QListWidget(this))
{
    m_filter->setObjectName(QStringLiteral("edit1032"));
    m_list->setObjectName(QStringLiteral("list1030"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* label = new QLabel(LoadString(1033), this);
    label->setBuddy(m_filter);
    layout->addWidget(label);
    layout->addWidget(m_filter);
    layout->addWidget(m_list, 1);
    m_filter->SetKeyHandler([this](QKeyEvent* event) { return ForwardKey(event); });
}

bool CCBookPaneListDlg::ForwardKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!(event->modifiers() & Qt::ControlModifier))
            return false;
        break;
    default:
        return false;
    }
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), event->text(), false, 1);
    QApplication::sendEvent(m_list, &copy);
    return true;
}

void CCBookPaneListDlg::Clear()
{
    m_list->clear();
}

CCBookPane::CCBookPane(QWidget* parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
    , m_tree(new QTreeWidget(m_tabs))
    , m_listPage(new CCBookPaneListDlg(m_tabs))
{
    m_tree->setObjectName(QStringLiteral("tree1029"));
    m_tree->setHeaderHidden(true);
    m_tabs->setObjectName(QStringLiteral("tabs1031"));
    m_tabs->addTab(m_tree, LoadString(120));
    m_tabs->addTab(m_listPage, LoadString(121));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_tabs);
}

void CCBookPane::Clear()
{
    m_tree->clear();
    m_listPage->Clear();
}
