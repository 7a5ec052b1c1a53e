#pragma once

#include "render/convert/CCBookXml2Html.h"
#include "render/convert/Xml2HtmlOptions.h"
#include "render/view/VirtualHtmlEditBase.h"
#include "store/BookAlignment.h"

#include <map>
#include <memory>
#include <vector>

class CCBookDP_DB;
class CCBookFootnoteSource;

// The second column of a side-by-side book window: a book aligned with the
// window's book (every volume of its work) shown row by row, row n beside
// item n of the window's book. A row holds the item's partner, or nothing
// (a gap) when it has none; the column keeps the row of the window's top
// item at its own top. It has its own direction and style sheet.
class CCSideColumn : public CCVirtualHtmlEditBase {
    Q_OBJECT
public:
    explicit CCSideColumn(QWidget* parent = nullptr);
    ~CCSideColumn() override;

    // Shows the work of `otherBookId` beside book `mainBookId`, with the row
    // of item `topItem` at the top. False when the books do not align.
    bool Open(int32_t mainBookId, int32_t otherBookId, const Xml2HtmlOptions& options, int topItem);
    // The first volume of the work shown; 0 when none.
    int32_t WorkBookId() const { return m_workBookId; }
    const std::vector<std::vector<AlignedItem>>& Rows() const { return m_rows; }

    // Puts the row of item `item` at the top, unless it is there already.
    void Follow(int item);
    // Renders the rows again with other display options, keeping the top row.
    void SetOptions(const Xml2HtmlOptions& options);
    // The sheet of the column: the current slot's sheet and the work's own style.
    QString ComposeStyle() const;
    // The reader scrolled this column (under the mouse or with the focus) to
    // the row of item `item`: the window's book follows.
Q_SIGNALS:
    void ReaderMoved(int item);

public:
    // The HTML of row n: its items as the column shows them.
    QString RowHtml(int n);
    // Item n of the window's book (its HTML given, in its direction) and
    // row n as two columns of one printed row.
    QString PrintRow(const QString& itemHtml, int n, bool itemRightToLeft);

protected:
    void OnWindowUpdated() override;

private:
    class CCRowSource;
    struct Volume {
        std::shared_ptr<CCBookDP_DB> provider;
        std::unique_ptr<CCBookFootnoteSource> footnotes;
        std::unique_ptr<CCBookXml2Html> converter;
    };

    Volume* VolumeOf(int32_t bookId);

    int32_t m_workBookId = 0;
    Xml2HtmlOptions m_options;
    std::vector<std::vector<AlignedItem>> m_rows;
    std::map<int32_t, Volume> m_volumes;
    int m_followed = -1;
};
