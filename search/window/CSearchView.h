#pragma once

#include "search/window/ICSearchResults.h"

#include <QWidget>

class CReportGridCtrl;
class QLabel;
class CReportGroupByBox;

// The results view of the search-results window: the grid "SearchGrid"
// with one row per hit (book, volume, contents title, page, creators,
// language, and a preview line of the hit's text) under its group-by box.
// The contents title, page and creators of a row are read when the row is
// first drawn, its preview text when its band is first drawn.
class CSearchView : public QWidget {
    Q_OBJECT
public:
    explicit CSearchView(QWidget* parent = nullptr);
    // Saves the grid's layout.
    ~CSearchView() override;

    CReportGridCtrl* Grid() const { return m_grid; }
    CReportGroupByBox* GroupByBox() const { return m_groupBox; }

    void ClearRows();
    // One row per hit whose book is still in the catalogue.
    void BuildRows(const QList<SearchResultHit>& hits);
    // The hit of a grid row.
    SearchResultHit HitOfRow(int row) const;

    void ShowOptions(bool fieldChooser, bool groupByBox, bool preview);
    // The line over the grid that names the query of the rows and their
    // count; hidden for an empty query.
    void ShowQuery(const QString& query, int hitCount);
    QString QueryLine() const;

    // Copies the selected rows' shown cells to the clipboard.
    void CopySelection();
    // Reloads the column headers, the field chooser's caption and the rows'
    // cells (book titles, language names and digits follow the interface
    // language), keeping the selected hits selected.
    void RefreshTexts();

Q_SIGNALS:
    void HitSelected(SearchResultHit hit);
    void HitActivated(SearchResultHit hit);
    // "Open Side by Side" was chosen for the hit.
    void HitActivatedSideBySide(SearchResultHit hit);
    void Focused();
    // The user closed the field chooser window.
    void FieldChooserClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowContextMenu(const QPoint& pos);
    void RemakeRows();

    QLabel* m_queryLine;
    QString m_query;
    int m_hitCount = 0;
    CReportGroupByBox* m_groupBox;
    CReportGridCtrl* m_grid;
};
