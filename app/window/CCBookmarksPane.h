#pragma once

#include "store/BookmarkCatalogue.h"

#include <QWidget>

#include <functional>
#include <vector>

class BookmarkStore;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The "Bookmarks" pane: the user's bookmarks across books, grouped by book
// (book, section title, page label, note, date), filtered as the user types.
// A click opens the bookmark's book at its item; the context menu renames
// (edits the note) or deletes one.
class CCBookmarksPane : public QWidget {
    Q_OBJECT
public:
    // Opens a book of the catalogue at an item.
    using Opener = std::function<void(int bookId, int item)>;

    CCBookmarksPane(BookmarkStore& store, int langId, Opener opener, QWidget* parent = nullptr);

    // Reads the store again.
    void Refresh();
    QTreeWidget* Tree() const { return m_tree; }
    QLineEdit* Filter() const { return m_filter; }

    void Rename(int bookmarkId);
    void Delete(int bookmarkId);

private:
    // A bookmark with where it leads, looked up once per refresh.
    struct Row {
        Bookmark bookmark;
        BookmarkPlace place;
    };

    void Fill();
    void OpenItem(QTreeWidgetItem* item);
    void ShowMenu(const QPoint& pos);

    BookmarkStore& m_store;
    int m_langId;
    Opener m_opener;
    QLineEdit* m_filter;
    QTreeWidget* m_tree;
    std::vector<Row> m_rows;
};
