#pragma once

#include "base/window/CommandTarget.h"
#include "render/convert/CCBookXml2Html.h"
#include "render/convert/Xml2HtmlOptions.h"
#include "render/view/PrintOutput.h"
#include "render/view/PrintPreviewPageRange.h"
#include "render/view/VirtualHtmlEditView.h"
#include "store/ICBookDP.h"

#include <QColor>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCBookFootnoteSource;
struct SentSelection;
class CCPrintCopyControl;
class CCSideColumn;
class CVeskLib3Doc;

// Enabled state and check mark of a command, as the ribbon shows them.
struct BookCommandState {
    bool enabled = false;
    bool checked = false;
};

// The view of a book window (and of the search preview): it owns the
// book's data provider and the item converter, hands the provider to the
// paged view as its item source so that an item is read and converted only
// when it comes into sight, and answers the book commands of the ribbon.
class CVeskLib3View : public CCVirtualHtmlEditView, public ICBookWindow {
    Q_OBJECT
public:
    // Ribbon command ids handled while a book window is active.
    enum Command {
        IdSectionChooser = 1082,
        IdPageField = 1075,
        IdPageCount = 1076,
        IdPageLayout = 1078,
        IdFootnote = 1080,
        IdDiacritics = 4037,
        IdAlphabet = 1124,
        IdFindField = 1088,
        IdFindNext = 1095,
        IdFindPrev = 1114,
        IdWholeWord = 1090,
        IdMatchCase = 1092,
        IdPageColor = 1127,
        IdCopyTo = 1113,
        IdPrint = 57607,
        IdPrintDirect = 57608,
        IdPrintPreview = 57609,
        IdExportPdf = 9476,
        IdSideBySide = 7306,
    };

    explicit CVeskLib3View(QWidget* parent = nullptr);
    ~CVeskLib3View() override;

    // Opens the catalogue book at `startItem`; with `deferred` only
    // remembers it until EnsureOpened. The hit item's text shows the hits
    // of the last search.
    bool OpenBook(int32_t bookId, int32_t hitItem, bool deferred, int32_t startItem = 0);
    bool OpenXmlFile(const QString& path);
    // Reads a deferred book when the main frame is not restoring books.
    bool EnsureOpened();
    virtual bool ShowItem(int32_t item);
    void CloseBook();
    void RefreshTitle();

    int32_t GetBookId() const { return m_bookId; }
    int32_t HitItem() const { return m_hitItem; }
    bool IsPending() const { return m_pending; }
    const std::shared_ptr<ICBookDP>& GetProvider() const { return m_provider; }
    const Xml2HtmlOptions& Options() const { return m_options; }
    const BookProperties& Properties() const { return m_properties; }
    int32_t TopItem() const { return m_topItem; }
    int32_t TopPage() const { return m_topPage; }
    int32_t TopSection() const { return m_topSection; }
    int32_t LastPage() const { return m_lastPage; }
    // How many pages the book has (pages are numbered from 0).
    int32_t PageCount() const { return m_pageCount; }
    CVeskLib3Doc* Document() const { return m_document; }
    void SetDocument(CVeskLib3Doc* document) { m_document = document; }

    // The ribbon's book commands: display toggles, page count caption,
    // page colour. Find, the section chooser and the page field are
    // controls of the main frame working through the operations below.
    bool UpdateCommand(int id, CommandState& state) override;
    bool ExecuteCommand(int id) override;
    int BookId() const override { return m_bookId; }
    // A book file's bookmarks name the catalogue's copy of the same book.
    int BookmarkBookId() const override { return m_bookId > 0 ? m_bookId : m_fileCopyId; }
    std::shared_ptr<ICBookDP> Provider() const override { return m_provider; }
    // Moves to an item chosen in the contents panes (as ShowItem).
    void GoToItem(int item) override { ShowItem(item); }
    // The item at the top, or the one a book not read yet will open at.
    int ReadingItem() const override { return m_pending ? m_startItem : m_topItem; }
    void RefreshTexts() override { RefreshTitle(); }
    double Zoom() const override { return GetZoom(); }
    void SetZoom(double zoom) override;

    // Marks the search hits in the hit item's XML (the search installs it).
    void SetHitHighlighter(std::function<QString(const QString&)> highlighter);
    // The items of this book that the last search found: their words are
    // marked (with the footnotes that hold marked words beneath them, when
    // the search looked into footnotes) until ClearSearchHits, and Find
    // with an empty text steps from one to the next.
    void SetSearchHits(std::vector<int32_t> items, bool withFootnotes);
    void ClearSearchHits();
    bool HasSearchHits() const { return !m_hitItems.empty(); }
    const std::vector<int32_t>& SearchHits() const { return m_hitItems; }
    // Moves to the next (or previous) hit item after the current hit (or
    // the top item); false when there is none that way.
    bool GoToSearchHit(bool forward);
    // The hit the user opened: stepping starts from it.
    void MarkCurrentHit(int32_t item) { m_hitItem = item; }

    // Display toggles: each flips its flag and renders the window again at
    // its top item.
    void TogglePageLayout();
    void ToggleFootnotes();
    void ToggleDiacritics();
    void ToggleAlphabet();
    BookCommandState PageLayoutState() const;
    BookCommandState FootnoteState() const;
    BookCommandState DiacriticsState() const;
    BookCommandState AlphabetState() const;

    // "/" and the label of the last page ("/" alone without a book).
    QString PageCountCaption() const;

    // Find Next / Find Prev with the main frame's options; tells the user
    // when nothing (more) was found. With an empty text, steps from search
    // hit to search hit instead.
    void Find(const QString& text, bool forward, bool wholeWord, bool matchCase);

    // The window's selection as it leaves the program: empty without one.
    SentSelection SelectedText();
    // Puts the selection on the clipboard, then has the send-to model send
    // it to the target of command `id` (-1: the current target). False
    // when nothing was sent.
    bool SendSelection(int id);
    // Ctrl+C while copies carry their reference: puts the selection with it
    // on the clipboard (soon after). False leaves the copy to the engine.
    bool CopyWithReference();

    // The page colour: invalid for none.
    void SetPageColor(const QColor& color);
    QColor PageColor() const { return m_pageColor; }

    // The sheet of this window: the current slot's sheet and the book's own
    // style; empty without a book.
    QString ComposeViewStyle() const;

    // The item renderer: the HTML the window shows for an item's XML.
    QString RenderItem(const QString& xml);
    // The text of footnote pop-ups for a footnote link identifier.
    QString FootnotePopupText(int32_t linkId) const;

    // Printing: the document header (title, page image, time and date of
    // the command); the items of the page range the user chooses (false:
    // the command ends); one print command to its target.
    QString PreparePrintHeader() const;
    // The window's title, which the document header and the print job carry.
    QString PrintTitle() const;
    // `commandId` is the print command that asks (the dialog's title).
    virtual bool GetPrintRange(int commandId, int32_t& first, int32_t& last);
    void PrintBook(int commandId);
    // The pages of items first ... last (-1: the end) as a PDF on `layout`,
    // filled into the copy control with a progress window.
    QByteArray MakePrintPdf(const QString& header, int32_t first, int32_t last, const QPageLayout& layout);

    void OnScrollUpdate() override;
    void OnFootnote(int kind, int id, int x, int y) override;

    // Side by side: the catalogue books whose works align with this book
    // (one book of each work), the aligned book shown in a second column
    // beside this one (kept on the row of the top item through every move),
    // and closing it again.
    const std::vector<int32_t>& AlignedBooks() const;
    bool ShowSideBySide(int32_t otherBookId);
    void CloseSideBySide();
    // The book of the second column's work; 0 without one.
    int32_t SideBookId() const;
    CCSideColumn* SideColumn() const { return m_side; }
    void ApplySideColumnStyle();

protected:
    bool OnFindProgress(int percent, bool active) override;
    void OnFindWrapped(bool forward) override;
    void OnContextMenu(const QPoint& clientPoint) override;
    void OnWheelZoom(int direction) override;
    void OnWindowUpdated() override;

private:
    class CCCBXml2Html;
    class CCBookItemSource;

    void InstallProvider(std::shared_ptr<ICBookDP> provider);
    void ShowOpenedBook();
    void RenderAgain();
    void OnFocusChanged(QWidget* old, QWidget* now);
    int32_t CurrentItemOfProvider() const;
    // The second column follows the top item, the display options and the sheet.
    void FollowInSideColumn();
    void RenderSideColumnAgain();
    void ToggleSideBySide();
    // The selection's items in the second column follow the selection.
    void AddSideColumnText(SentSelection& selection) const;
    // The reference of the selection's items, as the setting asks.
    void AddReference(SentSelection& selection) const;

    std::shared_ptr<ICBookDP> m_provider;
    CCBookXml2Html m_converter;
    Xml2HtmlOptions m_options;
    std::shared_ptr<CCCBXml2Html> m_itemRenderer;
    std::unique_ptr<CCBookFootnoteSource> m_footnoteSource;
    std::function<QString(const QString&)> m_hitHighlighter;
    BookProperties m_properties;
    int32_t m_bookId = 0;
    // The catalogue's copy of the book opened from a file; 0 without one.
    int32_t m_fileCopyId = 0;
    int32_t m_hitItem = -1;
    std::vector<int32_t> m_hitItems;
    bool m_hitFootnotes = false;
    bool m_pending = false;
    int32_t m_pendingBookId = 0;
    int32_t m_startItem = 0;
    int32_t m_topItem = 0;
    int32_t m_topPage = 0;
    int32_t m_topSection = 0;
    int32_t m_lastPage = 0;
    int32_t m_pageCount = 0;
    QColor m_pageColor;
    CVeskLib3Doc* m_document = nullptr;
    PageRangeMemory m_pageRange;
    CCPrintCopyControl* m_printCopy = nullptr;
    CCSideColumn* m_side = nullptr;
    mutable std::optional<std::vector<int32_t>> m_alignedBooks;
};

// Sets the composed sheet on the view's document, keeping its top item.
void ApplyViewStyle(CVeskLib3View& view);
// ApplyViewStyle on the first view of every open book document.
void ReapplyAllViewStyles();
