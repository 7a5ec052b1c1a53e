#pragma once

#include "search/SearchTextFolding.h"
#include "lists/CCVFilterList.h"
#include "store/NamedId.h"

#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CCEdit;
class ICBookDP;
template <typename T> class ICTreeNode;
class QKeyEvent;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Moves the active book view to an item when it shows the book of the GUID.
using BookNavigator = std::function<void(const QUuid& book, int item)>;

// The tree page of the book contents pane: the nested table of contents,
// loaded one level at a time as the user expands it.
class CCBookPaneTreeDlg : public QWidget {
    Q_OBJECT
public:
    CCBookPaneTreeDlg(BookNavigator navigator, QWidget* parent = nullptr);

    bool SetBook(bool force, bool convert, const std::shared_ptr<ICBookDP>& provider);
    void Clear();
    // Selects the entry the item is in (the last entry at or before it on
    // each level), opening the branches down to it, without moving the book
    // and without taking the focus.
    void FollowItem(int32_t item);
    QTreeWidget* Tree() const { return m_tree; }
    QUuid Book() const { return m_book; }

private:
    void InsertChildren(QTreeWidgetItem* parent, int nodeIndex);
    void LoadChildren(QTreeWidgetItem* item);
    // The book item an entry points at, -1 when none.
    int32_t ItemOfEntry(const QTreeWidgetItem* entry) const;
    void OnExpanded(QTreeWidgetItem* item);
    void OnCurrentChanged(QTreeWidgetItem* item);

    BookNavigator m_navigator;
    QTreeWidget* m_tree;
    QUuid m_book;
    std::vector<std::shared_ptr<ICTreeNode<int32_t>>> m_nodes;
    bool m_convert = false;
};

// The list page of the book contents pane: a filter box above the flat list
// of the table-of-contents titles. Titles and the filter are folded alike, so
// letter forms and diacritics do not matter. Paging and arrow keys typed in
// the filter box move the list's selection; Home and End do so with Ctrl.
class CCBookPaneListDlg : public QWidget {
    Q_OBJECT
public:
    CCBookPaneListDlg(BookNavigator navigator, QWidget* parent = nullptr);

    bool SetBook(bool force, bool convert, const std::shared_ptr<ICBookDP>& provider);
    void Clear();
    CCEdit* Filter() const { return m_filter; }
    QListWidget* List() const { return m_list; }
    // Highlights the last listed title that starts at or before the item,
    // without moving the book.
    void FollowItem(int32_t item);
    QUuid Book() const { return m_book; }

private:
    bool ForwardKey(QKeyEvent* event);
    void Refresh();
    void OnSelectionChanged();

    BookNavigator m_navigator;
    CCEdit* m_filter;
    QListWidget* m_list;
    QUuid m_book;
    std::shared_ptr<CCVFilterList<NamedId, TitleFilterKey>> m_titles;
};

// The "Book Contents" pane: the table of contents of the active book as a
// tree page and as a filtered list page on a tab control.
class CCBookPane : public QWidget {
    Q_OBJECT
public:
    CCBookPane(BookNavigator navigator, QWidget* parent = nullptr);

    // Shows the provider's book; without one the pane is emptied.
    bool SetBook(bool force, bool convert, const std::shared_ptr<ICBookDP>& provider);
    void Clear();
    // Follows the reading position of the shown book in the tree and the list.
    void FollowItem(int32_t item)
    {
        m_treePage->FollowItem(item);
        m_listPage->FollowItem(item);
    }
    std::shared_ptr<ICBookDP> Provider() const { return m_provider; }

    QTabWidget* Tabs() const { return m_tabs; }
    CCBookPaneTreeDlg* TreePage() const { return m_treePage; }
    CCBookPaneListDlg* ListPage() const { return m_listPage; }

private:
    QTabWidget* m_tabs;
    CCBookPaneTreeDlg* m_treePage;
    CCBookPaneListDlg* m_listPage;
    QUuid m_book;
    std::shared_ptr<ICBookDP> m_provider;
};
