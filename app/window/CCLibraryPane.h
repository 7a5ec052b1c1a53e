#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

template <typename T> class ICTreeNode;
class QTreeWidget;
class QTreeWidgetItem;

// The "Libraries" pane: the library root as a tree of libraries, groups and
// books, loaded one level at a time as the user expands it. Double-clicking
// a book's title, or pressing Enter on it, opens the book.
class CCLibraryPane : public QWidget {
    Q_OBJECT
public:
    using LibraryNode = ICTreeNode<QString>;
    // Opens (or activates) the book of a leaf node, titled with its text.
    using BookOpener = std::function<void(const QString& title, const std::shared_ptr<LibraryNode>& node)>;

    CCLibraryPane(BookOpener opener, QWidget* parent = nullptr);

    // Replaces the root (which may be empty) and refills the tree.
    void SetRoot(std::shared_ptr<LibraryNode> root);
    std::shared_ptr<LibraryNode> Root() const { return m_root; }
    QTreeWidget* Tree() const { return m_tree; }

    // Opens the selected book when it is a leaf; a double-click at `viewportPos`
    // counts only on the item's text.
    void OpenSelected(bool byDoubleClick, const QPoint& viewportPos = {});

Q_SIGNALS:
    // A double-click asked for the book contents to be shown.
    void BookContentsWanted();
    // Opening finished (or found nothing to open): repaint the book pane.
    void OpenRequestHandled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InsertChildren(QTreeWidgetItem* parent, int nodeIndex);
    void OnExpanded(QTreeWidgetItem* item);
    QRect TextRect(QTreeWidgetItem* item) const;

    BookOpener m_opener;
    QTreeWidget* m_tree;
    std::shared_ptr<LibraryNode> m_root;
    std::vector<std::shared_ptr<LibraryNode>> m_nodes;
};
