#pragma once

#include <QWidget>

class CCEdit;
class QKeyEvent;
class QListWidget;
class QTabWidget;
class QTreeWidget;

// The list page of the book contents pane: a filter box above the flat list
// of the book's table-of-contents titles. Paging and arrow keys typed in the
// filter box move the list's selection; Home and End do so with Ctrl held.
class CCBookPaneListDlg : public QWidget {
    Q_OBJECT
public:
    explicit CCBookPaneListDlg(QWidget* parent = nullptr);
    CCEdit* Filter() const { return m_filter; }
    QListWidget* List() const { return m_list; }
    void Clear();

private:
    bool ForwardKey(QKeyEvent* event);

    CCEdit* m_filter;
    QListWidget* m_list;
};

// The "Book Contents" pane: the table of contents of the active book as a
// tree page and as a filtered list page on a tab control.
class CCBookPane : public QWidget {
    Q_OBJECT
public:
    explicit CCBookPane(QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return m_tabs; }
    QTreeWidget* Tree() const { return m_tree; }
    CCBookPaneListDlg* ListPage() const { return m_listPage; }
    // Forgets the book and empties both pages.
    void Clear();

private:
    QTabWidget* m_tabs;
    QTreeWidget* m_tree;
    CCBookPaneListDlg* m_listPage;
};
