/*
 * Lets the user pick a source on the left, either a fixed entry or a named collection, and shows
 * its books in a grid that a filter text narrows. Everything opens lazily: the first show loads
 * the collections, FillSources picks the starting entry and ShowSource fills the grid for it.
 * Edits change m_domains in memory, and done() writes them out whichever way the dialog closes.
 * m_chosenName follows the shown entry and is empty for fixed ones, so code that refills the list
 * must set it first. UpdateControls derives the enabled buttons from the current selections and
 * also runs on a timer.
 */
#include "search/window/CCCollectionDlg.h"

#include "search/CollectionBooks.h"
#include "base/InterfaceLanguage.h"
#include "base/Reporter.h"
#include "base/StringTable.h"
#include "search/window/CCCreateCollectionDlg.h"
#include "search/window/CReportGridCtrl.h"
#include "base/window/MessageBox.h"
#include "store/Catalogue.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Used for both Load and Save, so the two must keep the same value; the search pane reads its
// domain list with the same number.
constexpr int kCollectionKind = 1;
const QString kGridLayoutName = QStringLiteral("ReportGrid");

// Dialog units of the dialog's font, in pixels.
int DialogUnitsX(const QWidget& widget, int units)
{
    // Multiplying before dividing keeps the precision: with an average character width of 6, 102
    // units give 102 * 6 / 4 = 153 pixels, while 6 / 4 first would round to 1 and give 102.
    return units * widget.fontMetrics().averageCharWidth() / 4;
}

int DialogUnitsY(const QWidget& widget, int units)
{
    // A font height of 18 turns 224 units into 224 * 18 / 8 = 504 pixels.
    return units * widget.fontMetrics().height() / 8;
}

// The id serves both as string number for the caption and as part of the object name. Auto-default
// is switched off because a dialog's push buttons have it by default, and Enter would then press
// whichever of them has the focus instead of OK.
QPushButton* MakeButton(QWidget* parent, int id)
{
    auto* button = new QPushButton(LoadString(id), parent);
    button->setObjectName(QStringLiteral("button%1").arg(id));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Builds the widgets and connections but loads no data; that waits for the first show, so callers
// can still set the chosen name and book. The child widgets are created in the order the members
// are declared, which is also Qt's default tab order, so reordering the members changes how Tab
// moves.
CCCollectionDlg::CCCollectionDlg(int mode, Context context, QWidget* parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_context(std::move(context))
    , m_create(MakeButton(this, 1160))
    , m_remove(MakeButton(this, 1161))
    , m_filterEdit(new QLineEdit(this))
    , m_filterButton(new QToolButton(this))
    , m_fieldChooser(MakeButton(this, 1164))
    , m_addTo(MakeButton(this, 1146))
    , m_delete(MakeButton(this, 1144))
    , m_sources(new QListWidget(this))
    , m_grid(new CReportGridCtrl(this))
    , m_ok(MakeButton(this, 7007))
    , m_cancel(MakeButton(this, 7008))
{
    setLayoutDirection(m_context.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setSizeGripEnabled(true);
    m_ok->setDefault(true);
    m_filterEdit->setObjectName(QStringLiteral("edit1163"));
    // Routes the edit's key presses through eventFilter, which handles Escape and Enter while a
    // filter text is present.
    m_filterEdit->installEventFilter(this);
    m_filterButton->setText(QStringLiteral("..."));
    // The menu starts empty; FillAddToMenu fills it each time it is about to show.
    m_addTo->setMenu(new QMenu(m_addTo));
    m_sources->setObjectName(QStringLiteral("list1158"));
    m_sources->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setObjectName(QStringLiteral("grid1165"));

    // Widths and places follow the dialog's own units, so the layout scales
    // with its font.
    m_sources->setFixedWidth(DialogUnitsX(*this, 102));
    m_filterEdit->setMinimumWidth(DialogUnitsX(*this, 97));
    for (QPushButton* button : {m_ok, m_cancel})
        button->setMinimumWidth(DialogUnitsX(*this, 50));

    auto* top = new QHBoxLayout;
    top->addWidget(m_create);
    top->addWidget(m_remove);
    auto* filter = new QHBoxLayout;
    filter->setSpacing(0);
    filter->addWidget(m_filterEdit);
    filter->addWidget(m_filterButton);
    top->addLayout(filter);
    top->addWidget(m_fieldChooser);
    top->addStretch();
    top->addWidget(m_addTo);
    top->addWidget(m_delete);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_sources);
    // The stretch of 1 gives the grid the extra width when the dialog grows, as the source list is
    // fixed.
    middle->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(DialogUnitsX(*this, 389), DialogUnitsY(*this, 224));

    connect(m_create, &QPushButton::clicked, this, &CCCollectionDlg::CreateCollection);
    connect(m_remove, &QPushButton::clicked, this, &CCCollectionDlg::RemoveCollection);
    connect(m_fieldChooser, &QPushButton::clicked, m_grid, &CReportGridCtrl::ToggleFieldChooser);
    connect(m_addTo->menu(), &QMenu::aboutToShow, this, &CCCollectionDlg::FillAddToMenu);
    connect(m_delete, &QPushButton::clicked, this, &CCCollectionDlg::DeleteSelectedBooks);
    connect(m_ok, &QPushButton::clicked, this, &CCCollectionDlg::Choose);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_filterEdit, &QLineEdit::textChanged, this, &CCCollectionDlg::OnFilterChanged);
    // One button with two roles, matching the caption UpdateControls gives it: with no filter text
    // it moves the focus to the edit, otherwise it clears the text.
    connect(m_filterButton, &QToolButton::clicked, this, [this] {
        if (m_filterEdit->text().isEmpty())
            m_filterEdit->setFocus();
        else
            m_filterEdit->clear();
    });
    connect(m_sources, &QListWidget::currentRowChanged, this, &CCCollectionDlg::ShowSource);
    // A double click acts as OK for a collection in domain mode; on a fixed entry it does nothing,
    // since those can't be chosen there.
    connect(m_sources, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_mode == DomainMode && SelectedCollectionEntry() >= kFirstCollection)
            Choose();
    });
    connect(m_grid, &CReportGridCtrl::RowActivated, this, &CCCollectionDlg::OnGridRowActivated);
    connect(m_grid, &CReportGridCtrl::RowSelectionChanged, this, &CCCollectionDlg::UpdateControls);
    connect(m_grid, &CReportGridCtrl::ColumnsShownChanged, this, [this] { m_filter.Forget(); });

    // Re-checks the buttons five times a second, which catches changes that no connected signal
    // reports. The timer is a child of the dialog and ends with it.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, &CCCollectionDlg::UpdateControls);
    idle->start(200);
}

CCCollectionDlg::~CCCollectionDlg() = default;

// OK and Cancel answer to 1157 and 2 here, not to the string numbers they were made with. An id
// outside the list gives null; the add-to button has its own accessor.
QPushButton* CCCollectionDlg::Button(int id) const
{
    switch (id) {
    case 1160: return m_create;
    case 1161: return m_remove;
    case 1164: return m_fieldChooser;
    case 1144: return m_delete;
    case 1157: return m_ok;
    case 2: return m_cancel;
    default: return nullptr;
    }
}

void CCCollectionDlg::showEvent(QShowEvent* event)
{
    // Opens once per dialog object. Hiding and showing it again must not reload the collections,
    // because that would drop edits not yet saved.
    if (!m_opened) {
        m_opened = true;
        Open();
    }
    QDialog::showEvent(event);
}

// The order matters: the columns must exist before their saved layout is restored, the restored
// widths feed the size calculation, and the collections must be loaded before the source list is
// filled.
void CCCollectionDlg::Open()
{
    m_grid->SetColumns({
        {LoadString(112), DialogUnitsX(*this, 100), false},
        {LoadString(111), DialogUnitsX(*this, 20), false},
        {LoadString(114), DialogUnitsX(*this, 20), false},
        {LoadString(117), DialogUnitsX(*this, 50), false},
        {LoadString(184), DialogUnitsX(*this, 50), true},
        {LoadString(118), DialogUnitsX(*this, 50), false},
        {LoadString(1345), DialogUnitsX(*this, 60), false},
    });
    m_grid->RestoreLayout(kGridLayoutName);
    m_grid->FieldChooser()->setWindowTitle(LoadString(1164));
    // Wide enough for the shown columns, as far as the screen allows.
    const int wanted = width() - m_grid->viewport()->width() + m_grid->header()->length()
        + m_grid->verticalScrollBar()->sizeHint().width();
    // Replaces the grid's present viewport width by what the columns and a scroll bar need. A
    // dialog 584 wide with a viewport of 400, columns of 540 and a bar of 15 wants 584 - 400 + 540
    // + 15 = 739. It doesn't shrink below its present width unless the screen is narrower.
    resize(std::min(std::max(width(), wanted), screen()->availableGeometry().width()), height());
    m_domains.Load(kCollectionKind);
    FillSources();
    setWindowTitle(LoadString(m_mode == OpenBookMode ? 165 : 166));
    if (m_mode == OpenBookMode) {
        for (QWidget* button : std::initializer_list<QWidget*>{m_addTo, m_delete, m_create, m_remove})
            button->hide();
    }
    // The grid calls this for its rows, so the filter's text can change later without setting the
    // filter again; OnFilterChanged just asks the grid to reapply it.
    m_grid->SetRowFilter([this](const CReportGridRow& row, const QStringList& cells) {
        return m_filter.Accepts(row.key, cells);
    });
    UpdateControls();
}

// Rebuilds the source list and shows the entry chosen from m_chosenName and m_bookToSelect.
// Callers set m_chosenName beforehand, because ShowSource overwrites it at the end.
void CCCollectionDlg::FillSources()
{
    QStringList entries = FixedCollectionSources();
    for (const QString& name : m_domains.GetNames())
        entries.append(name);
    const int entry = ChooseCollectionSource(entries, m_chosenName, m_bookToSelect, [this](int bookId) {
        return Catalogue::IsBookInLibrary(m_context.libraryId, bookId);
    });
    {
        // Without the blocker, clearing and refilling the list would fire currentRowChanged and
        // run ShowSource on passing rows. The single call below does that work once for the final
        // row.
        const QSignalBlocker blocker(m_sources);
        m_sources->clear();
        m_sources->addItems(entries);
        m_sources->setCurrentRow(entry);
    }
    ShowSource(entry);
    // The book can be selected once its row is in the grid. Resetting the id makes this a one-time
    // request, so later refills don't jump back to that book.
    if (m_bookToSelect != 0) {
        m_grid->SelectBook(m_bookToSelect);
        m_bookToSelect = 0;
    }
}

// Replaces the grid's rows with the books of the entry. The name is cleared first and set again
// just for a collection, so an entry that fits no branch leaves an empty grid and an empty name.
void CCCollectionDlg::ShowSource(int entry)
{
    m_grid->RemoveAllRows();
    m_chosenName.clear();
    const int langId = InterfaceLanguage::PrimaryOf(m_context.interfaceLanguage);
    std::vector<BookInfo> books;
    if (entry == kAllLibraries || entry == kCurrentLibrary) {
        // Library id 0 asks for the books of all libraries.
        Catalogue::ListBooks(entry == kAllLibraries ? 0 : m_context.libraryId, books);
    } else if (entry == kOpenBooks) {
        // The callback is optional; without it the open-books entry shows no rows.
        if (m_context.openBooks)
            books = ReadCollectionBooks(m_context.openBooks(), langId);
    } else if (entry >= kFirstCollection && entry < m_sources->count()) {
        m_chosenName = m_sources->item(entry)->text();
        const auto& ids = m_domains.GetIds(m_chosenName);
        books = ReadCollectionBooks(std::vector<int>(ids.begin(), ids.end()), langId);
    }
    AddBooks(books);
    UpdateControls();
}

void CCCollectionDlg::AddBooks(const std::vector<BookInfo>& books)
{
    std::vector<CReportGridRow> rows;
    rows.reserve(books.size());
    // The book id becomes the row's key, which the row filter receives together with the cell
    // texts.
    for (const BookInfo& book : books)
        rows.push_back({book.BookId, CollectionBookCells(book, m_context.interfaceLanguage), 0});
    m_grid->AddRows(std::move(rows));
}

int CCCollectionDlg::SelectedCollectionEntry() const
{
    const QListWidgetItem* item = m_sources->currentItem();
    // A list's current item need not be selected, so both are required. The -1 for no selection
    // lies below kFirstCollection and fails the callers' collection tests.
    return item && item->isSelected() ? m_sources->row(item) : -1;
}

void CCCollectionDlg::UpdateControls()
{
    const bool collection = SelectedCollectionEntry() >= kFirstCollection;
    const bool rows = !m_grid->SelectedRows().isEmpty();
    m_remove->setEnabled(collection);
    m_delete->setEnabled(collection && rows);
    // Adding needs selected rows and at least one collection to receive them, but the shown source
    // may be a fixed entry.
    m_addTo->setEnabled(rows && !m_domains.GetNames().empty());
    // In domain mode a collection is the answer, so it is enough without any rows; in open-book
    // mode at least one row must be selected.
    m_ok->setEnabled(m_mode == DomainMode ? collection : rows);
    m_filterButton->setText(m_filterEdit->text().isEmpty() ? QStringLiteral("...") : QStringLiteral("X"));
}

// Asks until the user gives an unused name or cancels. A name already taken brings a message and a
// new, empty name dialog.
void CCCollectionDlg::CreateCollection()
{
    for (;;) {
        CCCreateCollectionDlg ask(m_context.rightToLeft, this);
        if (ask.exec() != QDialog::Accepted)
            return;
        const QString name = ask.Name();
        if (name.isEmpty())
            return;
        if (m_domains.HasDomain(name)) {
            VeskMessageBox(this, LoadString(7042), LoadString(57344), QMessageBox::Critical, QMessageBox::Ok,
                           m_context.rightToLeft);
            continue;
        }
        // Storing an empty id list is what creates the collection; it reaches storage when the
        // dialog closes.
        m_domains.SetIds(name, {});
        // The list is filled again; the shown entry stays selected.
        const int entry = SelectedCollectionEntry();
        // ShowSource left the name empty if a fixed entry is shown, so the entry's text is passed
        // to FillSources instead.
        if (entry >= 0)
            m_chosenName = m_sources->item(entry)->text();
        FillSources();
        return;
    }
}

void CCCollectionDlg::RemoveCollection()
{
    if (SelectedCollectionEntry() < kFirstCollection)
        return;
    m_domains.RemoveDomain(m_chosenName);
    // FillSources would otherwise look for the collection just removed.
    m_chosenName.clear();
    FillSources();
}

// Built afresh at each opening, so collections created or removed since the last time are
// reflected.
void CCCollectionDlg::FillAddToMenu()
{
    QMenu* menu = m_addTo->menu();
    menu->clear();
    int number = 0;
    for (const QString& name : m_domains.GetNames()) {
        QAction* action = menu->addAction(name);
        action->setData(++number);
        // The shown collection can't be its own target. This is also why AddSelectedBooksTo
        // needn't refresh the grid.
        action->setEnabled(name != m_chosenName);
        // The name is captured by value, because the action outlives the loop variable.
        connect(action, &QAction::triggered, this, [this, name] { AddSelectedBooksTo(name); });
    }
}

void CCCollectionDlg::AddSelectedBooksTo(const QString& collection)
{
    for (const int bookId : m_grid->SelectedBookIds())
        m_domains.AddId(collection, bookId);
}

void CCCollectionDlg::DeleteSelectedBooks()
{
    if (SelectedCollectionEntry() < kFirstCollection)
        return;
    const QList<int> rows = m_grid->SelectedRows();
    // Going from the last selected row to the first keeps the remaining indexes valid, given that
    // they come in ascending order: removing row 5 leaves row 2 in place, while removing row 2
    // first would turn row 5 into row 4.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const int bookId = m_grid->Row(*row).bookId;
        // A row without a book id has nothing to remove from the collection and stays in the grid.
        if (bookId == 0)
            continue;
        m_domains.RemoveId(m_chosenName, bookId);
        m_grid->RemoveRow(*row);
    }
    UpdateControls();
}

void CCCollectionDlg::Choose()
{
    // Double clicks and row activation come here without pressing OK, so the button's state is
    // brought up to date and then used as the test for whether choosing is allowed.
    UpdateControls();
    if (!m_ok->isEnabled())
        return;
    // Copied before accept(), so that ChosenBooks() is filled when the caller's exec() returns.
    m_chosenBooks = m_grid->SelectedBookIds();
    accept();
}

void CCCollectionDlg::OnGridRowActivated(int row)
{
    // Activating a row chooses in open-book mode alone; in domain mode the answer is a collection,
    // and the source list's double click plays this part.
    if (m_mode == OpenBookMode && row >= 0 && row < m_grid->RowCount() && m_grid->Row(row).bookId != 0)
        Choose();
}

void CCCollectionDlg::OnFilterChanged(const QString& text)
{
    m_filter.SetText(text);
    m_grid->ApplyRowFilter();
    UpdateControls();
}

bool CCCollectionDlg::eventFilter(QObject* watched, QEvent* event)
{
    // With text in the filter, the first Escape clears it and a second one reaches the dialog and
    // closes it. Enter is swallowed so that finishing a filter text doesn't press the default OK
    // button; with an empty filter both keys act as usual.
    if (watched == m_filterEdit && event->type() == QEvent::KeyPress && !m_filterEdit->text().isEmpty()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            m_filterEdit->clear();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// OK, Cancel, Escape and closing the window all end here, which makes it the one place to save.
void CCCollectionDlg::done(int result)
{
    // A dialog that was not shown has not loaded its collections, and saving then would write an
    // empty set over the stored ones. A failed save is reported, but the dialog still closes.
    if (m_opened) {
        if (!m_domains.Save(kCollectionKind))
            ReportMessage(LoadString(7043), MessageKind::Error);
        m_grid->SaveLayout(kGridLayoutName);
        m_grid->FieldChooser()->hide();
    }
    QDialog::done(result);
}
