#pragma once

#include <QWidget>

class QTreeWidget;

// The "Libraries" pane: the current library as a tree of libraries, groups
// and books.
class CCLibraryPane : public QWidget {
    Q_OBJECT
public:
    explicit CCLibraryPane(QWidget* parent = nullptr);
    QTreeWidget* Tree() const { return m_tree; }

private:
    QTreeWidget* m_tree;
};
