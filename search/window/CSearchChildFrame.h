#pragma once

#include "search/window/ICSearchResults.h"
#include "render/view/PrintOutput.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

struct AppSettings;
class CCPrintCopyControl;
class CSearchView;
class CVeskLib3View;
class QSplitter;

// The search-results window: the results view above and a book view that
// previews the selected hit below. The preview takes half the height while
// shown; hidden, the results view takes it all and the bar between them
// cannot be dragged.
class CSearchChildFrame : public QWidget, public ICSearchResults {
    Q_OBJECT
public:
    // Command ids handled here.
    enum Command {
        IdFieldChooser = 32852,
        IdGroupByBox = 32853,
        IdPreview = 32854,
        IdCopy = 57634,
        IdPrint = 57607,
        IdPrintDirect = 57608,
        IdPrintPreview = 57609,
    };

    struct Context {
        // The options of every results window (field chooser, group-by
        // box, preview); must outlive the window.
        AppSettings* settings = nullptr;
        // Opens the book's window, or brings its open window to the front;
        // null when the book cannot be shown.
        std::function<CVeskLib3View*(int bookId)> openBook;
    };

    explicit CSearchChildFrame(Context context, QWidget* parent = nullptr);
    ~CSearchChildFrame() override;

    CSearchView* ResultsView() const { return m_results; }
    CVeskLib3View* PreviewView() const { return m_preview; }
    QSplitter* Splitter() const { return m_splitter; }
    // The preview's share of the height in percent: 50 shown, 0 hidden.
    int PreviewShare() const { return m_previewShare; }
    bool IsSplitterLocked() const;

    // Shows the parts the options ask for and lays the window out again.
    void ApplyOptions();

    bool ClearResults() override;
    bool BuildRows(const QList<SearchResultHit>& hits) override;
    void ShowQuery(const QString& query, int hitCount) override;
    bool UpdateCommand(int id, CommandState& state) override;
    bool ExecuteCommand(int id) override;
    void RefreshTexts() override;

    // Shows the hit in the preview, marked, and lets the book panes follow.
    void PreviewHit(SearchResultHit hit);
    // Opens the hit's book in its own window at the hit, where the words of
    // the search stay marked until the next search. Gives the window, or null.
    CVeskLib3View* OpenHit(SearchResultHit hit);
    // The same, with the first aligned book beside it (unless one is shown).
    void OpenHitSideBySide(SearchResultHit hit);
    // The grid as it shows (visible columns, groups and previews) laid out
    // as PDF pages under the same document and page headers as a book;
    // empty when that failed (it has said why).
    QByteArray MakeGridPdf(const QPageLayout& layout);

protected:
    void resizeEvent(QResizeEvent* event) override;


private:
    void LayOut();
    static bool IsPreviewCommand(int id);
    void ShowPreviewBook();
    // Gives the view the hits of the search in its book.
    void MarkSearchHits(CVeskLib3View& view, int32_t bookId) const;
    bool* Option(int command) const;

    Context m_context;
    QSplitter* m_splitter;
    CSearchView* m_results;
    CCPrintCopyControl* m_printCopy = nullptr;
    CVeskLib3View* m_preview;
    int m_previewShare = 50;
    // The hits of the search shown, and the book windows opened from them,
    // whose marks go with the next search.
    QList<SearchResultHit> m_hits;
    QList<QPointer<CVeskLib3View>> m_markedViews;
};
