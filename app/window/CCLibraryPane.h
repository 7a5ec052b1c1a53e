#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

template <typename T> class ICTreeNode;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// The "Libraries" pane: a chooser of the catalogue's libraries above the
// library root as a tree of libraries, groups and books, loaded one level at
// a time as the user expands it. Double-clicking a book's title, or pressing
// Enter on it, opens the book.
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
    // The libraries the chooser offers (number and name) and the one shown,
    // -1 when the root is not one of them.
    void SetLibraries(const QList<std::pair<int, QString>>& libraries, int current);
    QComboBox* Libraries() const { return m_libraries; }

    // Opens the selected book when it is a leaf; a double-click at `viewportPos`
    // counts only on the item's text.
    void OpenSelected(bool byDoubleClick, const QPoint& viewportPos = {});

Q_SIGNALS:
    // A double-click asked for the book contents to be shown.
    void BookContentsWanted();
    // Opening finished (or found nothing to open): repaint the book pane.
    void OpenRequestHandled();
    // The user chose a library in the chooser.
    void LibraryChosen(int libraryId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InsertChildren(QTreeWidgetItem* parent, int nodeIndex);
    void OnExpanded(QTreeWidgetItem* item);
    QRect TextRect(QTreeWidgetItem* item) const;

    BookOpener m_opener;
    QComboBox* m_libraries;
    QTreeWidget* m_tree;
    std::shared_ptr<LibraryNode> m_root;
    std::vector<std::shared_ptr<LibraryNode>> m_nodes;
};
