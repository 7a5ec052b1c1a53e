#pragma once

#include "search/SearchHistory.h"
#include "search/window/CCCollectionDlg.h"
#include "search/window/ICSearchResults.h"
#include "search/SearchState.h"

#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class CCComboBox;
class CProgressWindow;
class QCheckBox;
class QComboBox;
class QPushButton;

// The search pane: the user composes a query (with buttons for the query
// language's operators), picks the collection to search in, the fields
// (titles, text, footnotes) and whether word forms match too, and starts
// the search; a running search shows its progress and stops with the Stop
// button. It keeps the last ten queries and collects the delivered hits for
// the "Search Results" window. A library whose index was made by another
// version of the program is offered a rebuild of its index. Its flags,
// domain and history live in the user settings: read when it is made,
// written when it is destroyed (the frame rebuilds it on a language switch)
// and, for the history, on every search.
class CCSearchPane : public QWidget, public vesk::ISearchResultSink {
    Q_OBJECT
public:
    // Control ids.
    enum {
        kDomainBox = 1000,
        kChooseDomain = 1015,
        kSearchButton = 1016,
        kSearchBox = 1017,
        kExact = 1019,
        kTitle = 1020,
        kText = 1021,
        kFootnote = 1022,
        kStop = 1118,
    };

    struct Context {
        // The "Search Results" window brought to the front, opened when
        // there is none; null when none can be made.
        std::function<QWidget*()> resultsWindow;
        // What the collections dialog needs from the program.
        std::function<CCCollectionDlg::Context()> collectionContext;
        // Shows the count message of a finished search with a "Do not show
        // this again" choice; true when the reader chose it. Without it the
        // message is reported.
        std::function<bool(const QString& text)> countBox;
    };

    explicit CCSearchPane(Context context, QWidget* parent = nullptr);
    ~CCSearchPane() override;

    // What an operator button (1003-1014) inserts while a keyboard layout of
    // the given language is active: an Arabic or Persian layout mirrors the
    // parenthesis glyphs, so there "(" inserts ")" and the other way round.
    // Empty for other ids.
    static QString OperatorText(int buttonId, QLocale::Language layout);

    // Inserts the text at the search box's caret (a selection stays in
    // place) and leaves the caret after it, with the focus in the box.
    void InsertAtCaret(const QString& text);
    // Refills the domain box ("All", then the collections in name order)
    // and selects the entry equal to `domain` ignoring case, else "All".
    void FillDomainBox(const QString& domain);
    // Searches for the search box's text; an empty text does nothing, and
    // so does a missing results window.
    void Search();
    // Ends the delivery of the running search; the hits delivered so far
    // are shown.
    void Stop();
    // The setting that keeps the count message of finished searches away.
    static QString CountBoxKey() { return QStringLiteral("Settings/ShowSearchCount"); }
    bool IsSearching() const { return m_searching; }
    // Lets the user choose (and edit) the collections; the chosen one
    // becomes the domain.
    void ChooseDomain();

    QPushButton* Button(int id) const;
    QCheckBox* CheckBox(int id) const;
    QComboBox* DomainBox() const { return m_domainBox; }
    CCComboBox* SearchBox() const { return m_searchBox; }
    const QList<SearchResultHit>& Hits() const { return m_hits; }
    int ExpectedHits() const { return m_expectedHits; }

    int OnResultClear(int hitCount) override;
    int OnResultAdd(const vesk::SearchHit& hit) override;
    int OnResultUpdate() override;
    void OnProgressStart() override;
    void OnProgress(int percent) override;
    void OnProgressEnd() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The count message of a finished search, unless the reader turned it off.
    void AnnounceCount(int hitCount);
    QPushButton* AddButton(int id, const QString& text);
    QCheckBox* AddCheckBox(int id, int caption, QWidget* parent);
    void ShowHistory(const QString& text);
    void EndSearching();

    const Context m_context;
    SearchHistory m_history;
    QList<SearchResultHit> m_hits;
    int m_expectedHits = 0;
    QPointer<QWidget> m_resultsWindow;
    std::unique_ptr<CProgressWindow> m_progress;
    bool m_searching = false;
    bool m_stopRequested = false;

    QComboBox* m_domainBox;
    CCComboBox* m_searchBox;
    std::map<int, QPushButton*> m_buttons;
    std::map<int, QCheckBox*> m_checkBoxes;
};
