#pragma once

#include "search/ReportRowFilter.h"
#include "search/CCDomain.h"
#include "store/CatalogueRecords.h"

#include <QDialog>

#include <functional>
#include <vector>

class CReportGridCtrl;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The collections dialog. In domain mode (1) the user creates, fills, empties
// and removes collections and chooses one; in open-book mode (0) it is the
// book chooser and the editing buttons are hidden. The collections are read
// when the dialog opens and written back when it closes, OK or Cancel, so
// every change made in it persists.
class CCCollectionDlg : public QDialog {
    Q_OBJECT
public:
    enum Mode { OpenBookMode = 0, DomainMode = 1 };

    struct Context {
        int interfaceLanguage = 1033; // full LANGID
        bool rightToLeft = false;
        int libraryId = 0;            // the current library
        // The books of the open book windows, in window order.
        std::function<std::vector<int>()> openBooks;
    };

    CCCollectionDlg(int mode, Context context, QWidget* parent = nullptr);
    ~CCCollectionDlg() override;

    // The collection to show at start; after closing, the collection shown
    // at the end ("" when a fixed entry was shown).
    void SetChosenName(const QString& name) { m_chosenName = name; }
    QString ChosenName() const { return m_chosenName; }
    // The book whose row is selected at start (0: none).
    void SetBookToSelect(int bookId) { m_bookToSelect = bookId; }
    // The books of the rows selected when OK was chosen.
    const std::vector<int>& ChosenBooks() const { return m_chosenBooks; }

    QListWidget* Sources() const { return m_sources; }
    CReportGridCtrl* Grid() const { return m_grid; }
    QLineEdit* FilterEdit() const { return m_filterEdit; }
    QToolButton* FilterButton() const { return m_filterButton; }
    QPushButton* Button(int id) const;
    QPushButton* AddToButton() const { return m_addTo; }
    // Re-evaluates which buttons are enabled (also done while idle).
    void UpdateControls();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open();
    void FillSources();
    void ShowSource(int entry);
    void AddBooks(const std::vector<BookInfo>& books);
    int SelectedCollectionEntry() const;
    void CreateCollection();
    void RemoveCollection();
    void FillAddToMenu();
    void AddSelectedBooksTo(const QString& collection);
    void DeleteSelectedBooks();
    void Choose();
    void OnGridRowActivated(int row);
    void OnFilterChanged(const QString& text);

    const int m_mode;
    const Context m_context;
    CCDomain<int> m_domains;
    QString m_chosenName;
    int m_bookToSelect = 0;
    std::vector<int> m_chosenBooks;
    ReportRowFilter m_filter;
    bool m_opened = false;

    QPushButton* m_create;
    QPushButton* m_remove;
    QLineEdit* m_filterEdit;
    QToolButton* m_filterButton;
    QPushButton* m_fieldChooser;
    QPushButton* m_addTo;
    QPushButton* m_delete;
    QListWidget* m_sources;
    CReportGridCtrl* m_grid;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
