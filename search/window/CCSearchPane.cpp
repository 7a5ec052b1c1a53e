/*
 * Collects a query, its fields and a domain, runs the search and passes the hits to a results
 * window. Search() fills the program-wide search state, names this pane as its target and calls
 * the engine. The hits go through OnResultClear, OnResultAdd and OnResultUpdate, which gather them
 * in m_hits and then have the results window build its rows. m_searching blocks a second start,
 * and m_stopRequested carries the Stop button's wish to the next delivered hit. Check boxes and
 * domain are restored from the user settings at construction and saved at destruction, while the
 * history is saved after each search.
 */
#include "search/window/CCSearchPane.h"

#include "base/Reporter.h"
#include "base/StringTable.h"
#include "base/UserSettings.h"
#include "textutil/window/CCComboBox.h"
#include "textutil/window/CCEdit.h"
#include "base/window/CProgressWindow.h"
#include "search/window/IndexRebuildDialog.h"
#include "search/CCDomain.h"
#include "search/IndexSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The operator buttons in tab order: id, caption, inserted text, tool-tip
// string, row, and whether the query language knows the operator (the
// others are made but never shown).
struct OperatorButton {
    int id;
    // Qt reads a single ampersand in a button caption as a shortcut mark, so "&&" is displayed as
    // one. The inserted text is taken literally and keeps both characters.
    const char* caption;
    const char* text;
    int toolTip;
    // Indexes the two column counters in the constructor, so it must be 0 or 1.
    int row;
    bool shown;
};

constexpr OperatorButton kOperators[] = {
    {1003, "?", "?", 168, 0, true},    {1004, "*", "*", 169, 0, true},   {1006, "-", "-", 170, 0, true},
    {1005, "+", "+", 171, 0, true},    {1011, "#", "#", 176, 0, false},  {1007, "=", "=", 172, 0, false},
    {1008, "(", "(", 174, 1, true},    {1009, ")", ")", 175, 1, true},   {1010, "~", "~", 173, 1, true},
    {1012, "!", "!", 177, 1, true},    {1013, "|", "||", 178, 1, false}, {1014, "&&", "&&", 179, 1, false},
};

// Strings of the pane's labels and controls.
constexpr int kStringAll = 180;
constexpr int kStringDomainLabel = 166;
constexpr int kStringSearchLabel = 159;
constexpr int kStringContentDomain = 7060;
constexpr int kStringLimitedTo = 7061;
constexpr int kStringStop = 7066;
constexpr int kStringExact = 7062;
constexpr int kStringTitle = 7063;
constexpr int kStringText = 7064;
constexpr int kStringFootnote = 7065;

// The collections dialog loads and saves with the same number; if they differed, collections
// edited there would not appear in the domain box.
constexpr int kDomainKind = 1;

const QString kExactKey = QStringLiteral("Settings/Search_Exact");
const QString kTitleKey = QStringLiteral("Settings/Search_Content_Title");
const QString kTextKey = QStringLiteral("Settings/Search_Content_Text");
const QString kFootnoteKey = QStringLiteral("Settings/Search_Content_Footnote");
const QString kDomainKey = QStringLiteral("Settings/SearchDomain");

// Gives null for an id that is not in the table.
const OperatorButton* FindOperator(int id)
{
    const auto* found = std::find_if(std::begin(kOperators), std::end(kOperators),
                                     [id](const OperatorButton& op) { return op.id == id; });
    return found == std::end(kOperators) ? nullptr : found;
}

// The domain box: collections can be created and removed elsewhere (the
// book chooser edits them too), so the list is read afresh before it drops down.
class DomainComboBox : public QComboBox {
public:
    DomainComboBox(std::function<void()> beforePopup, QWidget* parent)
        : QComboBox(parent), m_beforePopup(std::move(beforePopup)) {}
    void showPopup() override
    {
        // Has to run before the base call, which shows the items as they are at that moment.
        m_beforePopup();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_beforePopup;
};

} // namespace

// Creates the controls first and applies the saved settings last, since those are written into the
// check boxes and the domain box. AddButton and AddCheckBox register each control by id, and the
// lookups by id here rely on that.
CCSearchPane::CCSearchPane(Context context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("searchPane"));
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(new QLabel(LoadString(kStringDomainLabel), this));
    auto* domainRow = new QHBoxLayout;
    // The lambda reads m_domainBox when the list drops down, by which time the member is set.
    // Passing the current text keeps the selection across the refill.
    m_domainBox = new DomainComboBox([this] { FillDomainBox(m_domainBox->currentText()); }, this);
    m_domainBox->setObjectName(QStringLiteral("domainBox"));
    // Sizes the box by a minimum of eight characters instead of its longest item, so a long
    // collection name doesn't widen the pane.
    m_domainBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_domainBox->setMinimumContentsLength(8);
    domainRow->addWidget(m_domainBox, 1);
    QPushButton* chooser = AddButton(kChooseDomain, QStringLiteral("..."));
    chooser->setFixedWidth(chooser->fontMetrics().horizontalAdvance(chooser->text()) + fontMetrics().height());
    domainRow->addWidget(chooser);
    layout->addLayout(domainRow);
    connect(chooser, &QPushButton::clicked, this, &CCSearchPane::ChooseDomain);

    // Square operator buttons, centred in two rows.
    auto* operators = new QGridLayout;
    operators->setSpacing(2);
    const int side = fontMetrics().height() + 10;
    int column[2] = {0, 0};
    for (const OperatorButton& op : kOperators) {
        QPushButton* button = AddButton(op.id, QString::fromLatin1(op.caption));
        button->setFixedSize(side, side);
        button->setToolTip(LoadString(op.toolTip));
        button->setVisible(op.shown);
        // Hidden buttons take no grid cell, so no gaps appear: of the six operators in row 0, the
        // four shown ones fill columns 0 to 3.
        if (op.shown)
            operators->addWidget(button, op.row, column[op.row]++);
        // The input language is read at each click, so switching the keyboard takes effect at
        // once.
        connect(button, &QPushButton::clicked, this, [this, id = op.id] {
            InsertAtCaret(OperatorText(id, QGuiApplication::inputMethod()->locale().language()));
        });
    }
    auto* operatorRow = new QHBoxLayout;
    operatorRow->addStretch();
    operatorRow->addLayout(operators);
    operatorRow->addStretch();
    layout->addLayout(operatorRow);

    layout->addWidget(new QLabel(LoadString(kStringSearchLabel), this));
    m_searchBox = new CCComboBox(this);
    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_searchBox->setMinimumContentsLength(8);
    m_searchBox->setMaxCount(SearchHistory::kMaxEntries);
    layout->addWidget(m_searchBox);
    layout->addWidget(AddCheckBox(kExact, kStringExact, this));

    auto* content = new QGroupBox(LoadString(kStringContentDomain), this);
    auto* contentLayout = new QVBoxLayout(content);
    auto* limitedTo = new QLabel(LoadString(kStringLimitedTo), content);
    limitedTo->setAlignment(Qt::AlignCenter);
    contentLayout->addWidget(limitedTo);
    contentLayout->addWidget(AddCheckBox(kTitle, kStringTitle, content));
    contentLayout->addWidget(AddCheckBox(kText, kStringText, content));
    contentLayout->addWidget(AddCheckBox(kFootnote, kStringFootnote, content));
    layout->addWidget(content);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(kStop, LoadString(kStringStop)));
    buttons->addStretch();
    QPushButton* search = AddButton(kSearchButton, LoadString(kStringSearchLabel));
    search->setDefault(true);
    buttons->addWidget(search);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(search, &QPushButton::clicked, this, &CCSearchPane::Search);
    connect(Button(kStop), &QPushButton::clicked, this, &CCSearchPane::Stop);
    Button(kStop)->setEnabled(false);
    // Focus given to the pane goes to the search box, ready for typing.
    setFocusProxy(m_searchBox);

    // With nothing stored, a search covers titles and text, leaves out footnotes and is not exact.
    auto settings = OpenUserSettings();
    CheckBox(kExact)->setChecked(settings->value(kExactKey, 0).toInt() != 0);
    CheckBox(kTitle)->setChecked(settings->value(kTitleKey, 1).toInt() != 0);
    CheckBox(kText)->setChecked(settings->value(kTextKey, 1).toInt() != 0);
    CheckBox(kFootnote)->setChecked(settings->value(kFootnoteKey, 0).toInt() != 0);
    // The domain is stored by name, so one removed in the meantime falls back to the first entry.
    FillDomainBox(settings->value(kDomainKey).toString());
    m_history.Load(*settings);
    ShowHistory(QString());
}

CCSearchPane::~CCSearchPane()
{
    vesk::SearchState& state = vesk::ProgramSearchState();
    // The search state outlives the pane, so its pointer must not be left behind. Another pane may
    // have become the target since, and that one is kept.
    if (state.target == this)
        state.target = nullptr;
    auto settings = OpenUserSettings();
    settings->setValue(kExactKey, CheckBox(kExact)->isChecked() ? 1 : 0);
    settings->setValue(kTitleKey, CheckBox(kTitle)->isChecked() ? 1 : 0);
    settings->setValue(kTextKey, CheckBox(kText)->isChecked() ? 1 : 0);
    settings->setValue(kFootnoteKey, CheckBox(kFootnote)->isChecked() ? 1 : 0);
    settings->setValue(kDomainKey, m_domainBox->currentText());
}

// Gives the text to insert for an operator button, or an empty string for an unknown id. For
// Arabic and Persian the two parentheses are exchanged: button 1008 then yields ")" and 1009
// yields "(". Other operators and languages get the text from the table.
QString CCSearchPane::OperatorText(int buttonId, QLocale::Language layout)
{
    const OperatorButton* op = FindOperator(buttonId);
    if (!op)
        return QString();
    const bool mirrored = layout == QLocale::Arabic || layout == QLocale::Persian;
    if (mirrored && (buttonId == 1008 || buttonId == 1009))
        return QString::fromLatin1(FindOperator(buttonId == 1008 ? 1009 : 1008)->text);
    return QString::fromLatin1(op->text);
}

// Null for an unregistered id; the pane's own calls use ids registered in the constructor and
// don't test for it.
QPushButton* CCSearchPane::Button(int id) const
{
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

QCheckBox* CCSearchPane::CheckBox(int id) const
{
    const auto found = m_checkBoxes.find(id);
    return found == m_checkBoxes.end() ? nullptr : found->second;
}

QPushButton* CCSearchPane::AddButton(int id, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QStringLiteral("button%1").arg(id));
    m_buttons[id] = button;
    return button;
}

QCheckBox* CCSearchPane::AddCheckBox(int id, int caption, QWidget* parent)
{
    auto* box = new QCheckBox(LoadString(caption), parent);
    box->setObjectName(QStringLiteral("check%1").arg(id));
    m_checkBoxes[id] = box;
    return box;
}

// Inserts at the caret and leaves the caret behind the new text: "||" put into "ab" at position 1
// gives "a||b" with the caret at 3.
void CCSearchPane::InsertAtCaret(const QString& text)
{
    CCEdit* edit = m_searchBox->Edit();
    const int caret = edit->cursorPosition();
    // A line edit's insert replaces the selected text. Dropping the selection first keeps what the
    // user had marked.
    edit->deselect();
    edit->setCursorPosition(caret);
    edit->insert(text);
    m_searchBox->setFocus();
    // Set after the focus change, so that this position is the final one whatever taking the focus
    // does to the caret.
    edit->setCursorPosition(caret + static_cast<int>(text.size()));
}

// Reloads the domains from storage and selects the given one, ignoring case. Index 0 is the entry
// for everything; the search starts at 1, and a name that isn't found leaves 0 selected.
void CCSearchPane::FillDomainBox(const QString& domain)
{
    m_domainBox->clear();
    m_domainBox->addItem(LoadString(kStringAll));
    CCDomain<long> domains;
    domains.Load(kDomainKind);
    for (const QString& name : domains.GetNames())
        m_domainBox->addItem(name);
    int selected = 0;
    for (int i = 1; i < m_domainBox->count(); ++i) {
        if (m_domainBox->itemText(i).compare(domain, Qt::CaseInsensitive) == 0) {
            selected = i;
            break;
        }
    }
    m_domainBox->setCurrentIndex(selected);
}

void CCSearchPane::ShowHistory(const QString& text)
{
    m_searchBox->clear();
    m_searchBox->addItems(m_history.Entries());
    // Must come last: clearing empties the edit field, and adding items to an empty box makes the
    // first one current and puts its text there.
    m_searchBox->setEditText(text);
}

// Runs one search from start to finish, including the optional index rebuild, the count message
// and the history. It returns early, with the history untouched, if the query is empty, a search
// is running or there is no window that can take results.
void CCSearchPane::Search()
{
    const QString query = m_searchBox->currentText();
    // Enter reaches this method through keyPressEvent even while the search button is disabled, so
    // the running flag has to be tested here too.
    if (query.isEmpty() || m_searching)
        return;
    QWidget* window = m_context.resultsWindow ? m_context.resultsWindow() : nullptr;
    if (!dynamic_cast<ICSearchResults*>(window))
        return;

    vesk::SearchState& state = vesk::ProgramSearchState();
    state.target = this;
    // The engine's name is cut to its maximum length; the full text stays in the box.
    state.domainName = m_domainBox->currentText().left(vesk::SearchState::kMaxDomainNameLength);
    state.fields.clear();
    if (CheckBox(kTitle)->isChecked())
        state.fields << QStringLiteral("Title");
    if (CheckBox(kText)->isChecked())
        state.fields << QStringLiteral("Text");
    if (CheckBox(kFootnote)->isChecked())
        state.fields << QStringLiteral("Footnote");
    state.exact = CheckBox(kExact)->isChecked();
    state.selectedDomain = m_domainBox->currentIndex();
    m_expectedHits = 0;
    state.reportCount = false;
    // Shared by the first run and the repeat. OnResultUpdate may already have reset the flag and
    // buttons during the first run, so each run sets them again and drops an earlier stop request.
    auto run = [&] {
        m_searching = true;
        m_stopRequested = false;
        Button(kStop)->setEnabled(true);
        Button(kSearchButton)->setEnabled(false);
        return vesk::Search(state, query);
    };
    // An index that cannot serve the search is offered a rebuild, and the
    // search is run again on the new one.
    int status = run();
    // Two cases lead to the question: an outdated index, or an error that comes with an index
    // message. An error without such a message is not offered a rebuild. If the user declines or
    // the rebuild fails, the first status stands, and the search is repeated at most once.
    if ((status == vesk::SearchIndexOutdated && AskAndRebuildIndex(this->window(), OutdatedIndexQuestion()))
        || (status == vesk::SearchError && !state.indexError.isEmpty()
            && AskAndRebuildIndex(this->window(), UnusableIndexQuestion(state.indexError))))
        status = run();
    // Needed for runs that end before OnResultUpdate is reached; after one that got there, it
    // changes nothing.
    EndSearching();
    // An empty domain counts as a finished search, so its count is announced too. A stopped or
    // failed search shows no count.
    if (status == vesk::SearchDone || status == vesk::SearchEmptyDomain) {
        if (auto* results = dynamic_cast<ICSearchResults*>(m_resultsWindow.data()))
            results->ShowQuery(query, state.hitCount);
        AnnounceCount(state.hitCount);
    }

    // Reached whatever the status, so a stopped or failed query can be picked again from the list.
    m_history.Add(query);
    auto settings = OpenUserSettings();
    m_history.Save(*settings);
    // Refilling the box wipes the edit field, hence the query is put back.
    ShowHistory(query);
}

void CCSearchPane::AnnounceCount(int hitCount)
{
    auto settings = OpenUserSettings();
    // A stored 0 silences the count; with nothing stored it is shown.
    if (settings->value(CountBoxKey(), 1).toInt() == 0)
        return;
    const QString text = vesk::SearchCountText(hitCount);
    if (!m_context.countBox)
        ReportMessage(text, MessageKind::Information);
    else if (m_context.countBox(text))
        settings->setValue(CountBoxKey(), 0);
}

void CCSearchPane::Stop()
{
    // Just leaves a request; OnResultAdd turns it into the stop status when the next hit arrives.
    if (m_searching)
        m_stopRequested = true;
}

// Opens the collections dialog on the current domain. The box is refilled even after Cancel, since
// the dialog saves its edits either way; the old domain is then selected again, or the first entry
// if it was removed.
void CCSearchPane::ChooseDomain()
{
    const CCCollectionDlg::Context context =
        m_context.collectionContext ? m_context.collectionContext() : CCCollectionDlg::Context();
    CCCollectionDlg dialog(CCCollectionDlg::DomainMode, context, this);
    QString domain = m_domainBox->currentText();
    dialog.SetChosenName(domain);
    if (dialog.exec() == QDialog::Accepted)
        domain = dialog.ChosenName();
    FillDomainBox(domain);
}

// Prepares for a new delivery: 0 means ready, 1 that no results window could be cleared.
int CCSearchPane::OnResultClear(int hitCount)
{
    // Forgotten first, so that a failure below doesn't leave the window of an earlier search to
    // receive this one's rows.
    m_resultsWindow = nullptr;
    QWidget* window = m_context.resultsWindow ? m_context.resultsWindow() : nullptr;
    auto* results = dynamic_cast<ICSearchResults*>(window);
    if (!results || !results->ClearResults())
        return 1;
    m_resultsWindow = window;
    m_hits.clear();
    m_expectedHits = hitCount;
    // The reservation is capped at the number of hits that can be delivered, so a huge count
    // doesn't claim memory for hits that won't come.
    if (hitCount > 0)
        m_hits.reserve(std::min(hitCount, vesk::kMaxDeliveredHits));
    return 0;
}

int CCSearchPane::OnResultAdd(const vesk::SearchHit& hit)
{
    // The hit is stored before the stop request is looked at, so the one that ends the delivery is
    // still kept.
    m_hits.append({hit.bookId, hit.itemNo});
    return m_stopRequested ? vesk::SearchStopped : vesk::SearchDone;
}

void CCSearchPane::OnProgressStart()
{
    // The window gets the Stop button as well, and lives until OnProgressEnd.
    m_progress = std::make_unique<CProgressWindow>(window(), LoadString(kStringSearchLabel), LoadString(kStringSearchLabel),
                                                   QString(), Button(kStop));
}

void CCSearchPane::OnProgress(int percent)
{
    // Reports outside a start and end pair are ignored.
    if (m_progress)
        m_progress->SetPercent(percent);
}

void CCSearchPane::OnProgressEnd()
{
    m_progress.reset();
}

// Returns the pane to its idle state. Calling it twice does no harm, which matters because both
// OnResultUpdate and Search() do so.
void CCSearchPane::EndSearching()
{
    m_searching = false;
    Button(kStop)->setEnabled(false);
    Button(kSearchButton)->setEnabled(true);
}

int CCSearchPane::OnResultUpdate()
{
    // Delivery is over; what follows is the count message.
    EndSearching();
    // The window may be gone since OnResultClear, so it is tested again; that, or a failure to
    // build the rows, is reported as 2.
    auto* results = dynamic_cast<ICSearchResults*>(m_resultsWindow.data());
    if (!results || !results->BuildRows(m_hits))
        return 2;
    return 0;
}

void CCSearchPane::keyPressEvent(QKeyEvent* event)
{
    // Enter starts a search when the focused control has not used the key itself; it is then not
    // passed on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Search();
        return;
    }
    QWidget::keyPressEvent(event);
}
