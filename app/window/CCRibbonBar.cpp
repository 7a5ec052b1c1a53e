/*
 * Builds the ribbon from numbered commands: a top row and one scrolling category of panels. Most
 * controls follow an action of the shared command table, which supplies their state and receives
 * their clicks; Register ties each control to its number for later lookup. Rebuild discards and
 * remakes the widgets, while the actions and the quick-access list outlive it. Icons must be set
 * on the actions before buttons are made, because the button style depends on them. Right-clicking
 * a command edits the quick-access list, which refills only its own toolbar.
 */
#include "app/window/CCRibbonBar.h"

#include "base/StringTable.h"
#include "app/window/CCColorButton.h"
#include "base/window/CommandTable.h"
#include "app/window/ControlCommand.h"
#include "app/window/PrintIcons.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QLineEdit>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps a control's enabled state and tool tip in step with its action.
void FollowAction(QWidget* control, QAction* action)
{
    // The signal reports later changes only, so the present state is copied first.
    control->setEnabled(action->isEnabled());
    control->setToolTip(action->toolTip());
    // The control is the connection's context, so the connection ends when Rebuild deletes the
    // control although the action lives on.
    QObject::connect(action, &QAction::changed, control, [control, action] {
        control->setEnabled(action->isEnabled());
        control->setToolTip(action->toolTip());
    });
}

// Gives a null icon for a number not listed, which Button takes as a reason to show text only. The
// two print icons come from the icon theme, with the drawn ones as fallback.
QIcon IconFor(const QStyle* style, const QPalette& palette, int id)
{
    switch (id) {
    case 1339: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case 1095: return style->standardIcon(QStyle::SP_ArrowForward);
    case 1114: return style->standardIcon(QStyle::SP_ArrowBack);
    case 1113: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 1120: return style->standardIcon(QStyle::SP_TitleBarMaxButton);
    case 7306: return style->standardIcon(QStyle::SP_FileDialogListView);
    case 9451: return style->standardIcon(QStyle::SP_DialogApplyButton);
    case 9453: return style->standardIcon(QStyle::SP_ArrowBack);
    case 9454: return style->standardIcon(QStyle::SP_ArrowForward);
    case 1328: return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case 57607: return QIcon::fromTheme(QStringLiteral("document-print"), PrintIcon(palette));
    case 57609: return QIcon::fromTheme(QStringLiteral("document-print-preview"), PrintPreviewIcon(palette));
    case 57664: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case 57665: return style->standardIcon(QStyle::SP_DialogCloseButton);
    default: return {};
    }
}

} // namespace

CCRibbonBar::CCRibbonBar(CCommandTable& commands, QWidget* parent)
    : QWidget(parent)
    , m_commands(commands)
{
    setObjectName(QStringLiteral("ribbon"));
    setAutoFillBackground(true);
    // Rebuild empties and refills this layout, so it has to exist before the first call.
    new QVBoxLayout(this);
    layout()->setContentsMargins(2, 2, 2, 2);
    layout()->setSpacing(0);
    Rebuild();
}

// The three lookups give null when the control is of another type. Their results die with the next
// Rebuild, so they should be fetched again after it rather than kept.
QComboBox* CCRibbonBar::LanguageCombo() const { return qobject_cast<QComboBox*>(Control(1063)); }
QComboBox* CCRibbonBar::StyleCombo() const { return qobject_cast<QComboBox*>(Control(1064)); }
CCColorButton* CCRibbonBar::ColorButton(int id) const { return qobject_cast<CCColorButton*>(Control(id)); }

// CanQuickAccess accepts these numbers even when the command table finds no action for them.
QList<int> CCRibbonBar::PopularCommands()
{
    // Of the usual popular commands (New, Open, Save, Print Preview, Quick
    // Print, Undo) only those this program acts on: it makes, saves and
    // undoes no documents.
    return {57601, 57609, 57608};
}

// Makes a control findable by its number and names it after it, such as "cmd1088". Registering a
// number again replaces the control but keeps the command's first position in m_ribbonCommands.
void CCRibbonBar::Register(int id, QWidget* control)
{
    control->setObjectName(QStringLiteral("cmd%1").arg(id));
    SetControlCommand(control, id);
    m_controls.insert(id, control);
    if (!m_ribbonCommands.contains(id))
        m_ribbonCommands.append(id);
}

QToolButton* CCRibbonBar::Button(QWidget* parent, int id, bool large)
{
    auto* button = new QToolButton(parent);
    QAction* action = m_commands.Action(id);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // A small button shows its text beside the icon, or the text alone when the action has no icon
    // at this moment. An icon set later does not change the style.
    button->setToolButtonStyle(large ? Qt::ToolButtonTextUnderIcon
                               : action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    if (large)
        button->setIconSize(QSize(32, 32));
    Register(id, button);
    return button;
}

// Ties a check box to a checkable action in both directions, with the action holding the true
// state. Changes of the action set the box, and a click on the box triggers the action.
QWidget* CCRibbonBar::CheckBox(QWidget* parent, int id)
{
    auto* box = new QCheckBox(CCommandTable::Caption(id), parent);
    QAction* action = m_commands.Action(id);
    // Triggering toggles only a checkable action.
    action->setCheckable(true);
    FollowAction(box, action);
    box->setChecked(action->isChecked());
    connect(action, &QAction::changed, box, [box, action] { box->setChecked(action->isChecked()); });
    // With both off, a click first turns the box on, the next line puts it back to off, and the
    // trigger turns the action on, whose change signal turns the box on again. No loop arises,
    // because setChecked does not emit clicked.
    connect(box, &QCheckBox::clicked, action, [box, action] {
        box->setChecked(action->isChecked()); // the update pass decides the check
        action->trigger();
    });
    Register(id, box);
    return box;
}

// Makes a large button whose arrow opens a menu of further commands. Callers that want a small one
// change the style and icon size afterwards.
QToolButton* CCRibbonBar::SplitButton(QWidget* parent, int id, const QList<int>& menuIds, int menuCaptionId)
{
    QToolButton* button = Button(parent, id, true);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(button);
    for (int menuId : menuIds) {
        QAction* item = m_commands.Action(menuId);
        // An action has a single text, so another caption needs an item of its own that passes its
        // trigger on to the command.
        if (menuId == id && menuCaptionId != 0) {
            // The split button's own command also sits in its menu under another caption.
            item = menu->addAction(LoadString(menuCaptionId));
            connect(item, &QAction::triggered, m_commands.Action(id), &QAction::trigger);
            QAction* command = m_commands.Action(id);
            connect(command, &QAction::changed, item, [item, command] { item->setEnabled(command->isEnabled()); });
            continue;
        }
        menu->addAction(item);
    }
    // Announces the menu by the button's command number just before it opens, which gives a
    // listener the chance to update its entries.
    connect(menu, &QMenu::aboutToShow, this, [this, id] { Q_EMIT MenuAboutToShow(id); });
    button->setMenu(menu);
    return button;
}

// Sets the content above a centred title and appends the result, followed by a vertical line, to
// the category. Panels therefore appear in the order of the calls, and m_content must already have
// its layout.
QWidget* CCRibbonBar::Panel(int titleId, QWidget* content)
{
    auto* panel = new QWidget(m_content);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(content, 1);
    auto* title = new QLabel(LoadString(titleId), panel);
    title->setAlignment(Qt::AlignCenter);
    // Disabling the label only greys the title.
    title->setEnabled(false);
    title->setObjectName(QStringLiteral("panel%1").arg(titleId));
    layout->addWidget(title);
    auto* line = new QFrame(m_content);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_content->layout()->addWidget(panel);
    m_content->layout()->addWidget(line);
    return panel;
}

// Setting an icon makes the action signal a change, so buttons that have it as their default
// action take the new icon without being rebuilt.
void CCRibbonBar::SetCommandIcons(std::initializer_list<int> ids)
{
    for (int id : ids)
        m_commands.Action(id)->setIcon(IconFor(style(), palette(), id));
}

void CCRibbonBar::changeEvent(QEvent* event)
{
    // Back, Forward and the find arrows point the way the interface reads;
    // the drawn print icons take the outline colour of the look. Only those
    // are made again: each icon of the style is looked up in the icon theme.
    if (event->type() == QEvent::LayoutDirectionChange)
        SetCommandIcons({1095, 1114, 9453, 9454});
    else if (event->type() == QEvent::PaletteChange)
        SetCommandIcons({57607, 57609});
    QWidget::changeEvent(event);
}

// Remakes all controls, reading the captions afresh. Old controls are deleted at once, so this
// must not run from a signal of one of them, and whoever was connected to them has to connect to
// the new ones.
void CCRibbonBar::Rebuild()
{
    m_controls.clear();
    m_ribbonCommands.clear();
    // FillQuickAccess hides the buttons still listed here, so the list must be empty before it
    // runs on the new toolbar.
    m_quickButtons.clear(); // they go with the top row below
    // An item taken from the layout belongs to the caller, and deleting it does not delete its
    // widget, so both are deleted.
    while (QLayoutItem* item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }

    // Comes before any button is made, because Button and FillQuickAccess choose their style by
    // whether the action has an icon.
    SetCommandIcons({1339, 1095, 1114, 1113, 7306, 1120, 1328, 9451, 9453, 9454, 57607, 57609, 57664, 57665});

    // The top row: application button, quick-access toolbar, category tab, right-hand controls.
    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* appButton = new QToolButton(top);
    appButton->setObjectName(QStringLiteral("applicationButton"));
    appButton->setText(LoadString(7016));
    appButton->setIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
    appButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    appButton->setPopupMode(QToolButton::InstantPopup);
    m_appMenu = new QMenu(appButton);
    for (int id : {57607, 57608, 57609, 9476, 57606})
        m_appMenu->addAction(m_commands.Action(id));
    m_appMenu->addSeparator();
    m_appMenu->addAction(m_commands.Action(9420));
    m_appMenu->addAction(m_commands.Action(32825));
    m_appMenu->addAction(m_commands.Action(32847));
    QMenu* looks = m_appMenu->addMenu(CCommandTable::Caption(1064));
    // Both ends are included, which makes ten entries, each checkable so that the menu can mark
    // it.
    for (int id = 32826; id <= 32835; ++id) {
        QAction* look = m_commands.Action(id);
        look->setCheckable(true);
        looks->addAction(look);
    }
    m_appMenu->addSeparator();
    m_appMenu->addAction(m_commands.Action(57665));
    appButton->setMenu(m_appMenu);
    topLayout->addWidget(appButton);
    // The quick-access buttons get a widget of their own, so FillQuickAccess can replace them
    // without touching the rest of the row. Its layout must be there before that call.
    m_quickBar = new QWidget(top);
    m_quickBar->setObjectName(QStringLiteral("quickAccess"));
    new QHBoxLayout(m_quickBar);
    m_quickBar->layout()->setContentsMargins(0, 0, 0, 0);
    m_quickBar->layout()->setSpacing(0);
    FillQuickAccess();
    topLayout->addWidget(m_quickBar);
    auto* customize = new QToolButton(top);
    customize->setObjectName(QStringLiteral("quickCustomize"));
    customize->setArrowType(Qt::DownArrow);
    customize->setAutoRaise(true);
    customize->setToolTip(LoadString(7031));
    customize->setPopupMode(QToolButton::InstantPopup);
    auto* customizeMenu = new QMenu(customize);
    connect(customizeMenu->addAction(LoadString(7037)), &QAction::triggered, this, &CCRibbonBar::CustomizeRequested);
    customize->setMenu(customizeMenu);
    topLayout->addWidget(customize);
    auto* tabs = new QTabBar(top);
    tabs->setObjectName(QStringLiteral("categories"));
    tabs->addTab(LoadString(7000));
    tabs->setDrawBase(false);
    topLayout->addWidget(tabs);
    topLayout->addStretch(1);

    // No entries are added to this box or the look box here, so both are empty after each Rebuild;
    // LanguageCombo and StyleCombo give access to fill them.
    auto* language = new QComboBox(top);
    language->setToolTip(CCommandTable::ToolTip(1063));
    language->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Register(1063, language);
    topLayout->addWidget(new QLabel(CCommandTable::Caption(1063), top));
    topLayout->addWidget(language);
    auto* look = new QComboBox(top);
    look->setToolTip(CCommandTable::ToolTip(1064));
    look->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Register(1064, look);
    topLayout->addWidget(new QLabel(CCommandTable::Caption(1064), top));
    topLayout->addWidget(look);
    // The empty second text leaves out the colour dialog entry. Unlike the page colour button
    // below, this one is not tied to an action here, so a choice is known only through its
    // ColorChosen signal.
    auto* lookColor = new CCColorButton(LoadString(162), QString(), QColor(166, 202, 240), top);
    // The swatch says what the button is; its name is in the tool tip.
    lookColor->setAccessibleName(CCommandTable::PlainCaption(1062));
    lookColor->setToolTip(CCommandTable::ToolTip(1062));
    lookColor->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Register(1062, lookColor);
    topLayout->addWidget(lookColor);
    auto* about = new QToolButton(top);
    about->setDefaultAction(m_commands.Action(57664));
    about->setToolButtonStyle(Qt::ToolButtonIconOnly);
    about->setAutoRaise(true);
    Register(57664, about);
    topLayout->addWidget(about);
    layout()->addWidget(top);

    // The "Library" category.
    m_content = new QFrame;
    static_cast<QFrame*>(m_content)->setFrameShape(QFrame::StyledPanel);
    auto* contentLayout = new QHBoxLayout(m_content);
    contentLayout->setContentsMargins(2, 2, 2, 2);
    contentLayout->setSpacing(2);

    {   // File
        auto* box = new QWidget(m_content);
        auto* grid = new QVBoxLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(Button(box, 1339, true));
        Panel(7001, box);
    }
    {   // Navigation
        auto* box = new QWidget(m_content);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* section = new QComboBox(box);
        section->setMinimumWidth(150);
        // Only the enabled state and tool tip follow the action; choosing an entry triggers
        // nothing here.
        FollowAction(section, m_commands.Action(1082));
        Register(1082, section);
        grid->addWidget(new QLabel(CCommandTable::Caption(1082), box), 0, 0);
        grid->addWidget(section, 0, 1, 1, 2);
        // Page labels need not be numbers ("ii"), so the page is typed as text.
        auto* page = new QLineEdit(box);
        page->setMaximumWidth(90);
        FollowAction(page, m_commands.Action(1075));
        Register(1075, page);
        grid->addWidget(new QLabel(CCommandTable::Caption(1075), box), 1, 0);
        grid->addWidget(page, 1, 1);
        grid->addWidget(Button(box, 1076, false), 1, 2);
        // Back, Forward and the bookmarks.
        auto* moves = new QHBoxLayout;
        for (int id : {9453, 9454}) {
            QToolButton* move = Button(box, id, false);
            // Overrides the text that Button would show, leaving the arrows as icons.
            move->setToolButtonStyle(Qt::ToolButtonIconOnly);
            moves->addWidget(move);
        }
        QToolButton* bookmark = SplitButton(box, 9451, {9451, 9452});
        // SplitButton makes a large button, so the style and icon size are set back to fit one row
        // of the grid. The other split buttons below are treated the same way.
        bookmark->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bookmark->setIconSize(QSize(16, 16));
        moves->addWidget(bookmark);
        moves->addStretch(1);
        grid->addLayout(moves, 2, 0, 1, 3);
        Panel(7002, box);
    }
    {   // Find
        auto* box = new QWidget(m_content);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* find = new QComboBox(box);
        find->setEditable(true);
        // Keeps the box from adding typed text to its list by itself when Enter is pressed.
        find->setInsertPolicy(QComboBox::NoInsert);
        find->setMinimumWidth(140);
        FollowAction(find, m_commands.Action(1088));
        Register(1088, find);
        grid->addWidget(new QLabel(CCommandTable::Caption(1088), box), 0, 0);
        grid->addWidget(find, 0, 1, 1, 2);
        grid->addWidget(CheckBox(box, 1090), 1, 0);
        grid->addWidget(Button(box, 1095, false), 1, 1);
        grid->addWidget(CheckBox(box, 1092), 2, 0);
        grid->addWidget(Button(box, 1114, false), 2, 1);
        Panel(7003, box);
    }
    {   // Book View
        auto* box = new QWidget(m_content);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(CheckBox(box, 1078), 0, 0);
        grid->addWidget(CheckBox(box, 1080), 1, 0);
        grid->addWidget(CheckBox(box, 4037), 2, 0);
        QToolButton* sendTo = SplitButton(box, 1113, {57634, 1110});
        sendTo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        sendTo->setIconSize(QSize(16, 16));
        grid->addWidget(sendTo, 0, 1);
        auto* pageColor = new CCColorButton(LoadString(163), LoadString(164), QColor(Qt::white), box);
        pageColor->setText(CCommandTable::Caption(1127));
        pageColor->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        pageColor->setAutoRaise(true);
        FollowAction(pageColor, m_commands.Action(1127));
        // The action carries no colour, so its handler has to read it from the button. That works
        // because Choose stores the colour before it emits the signal.
        connect(pageColor, &CCColorButton::ColorChosen, m_commands.Action(1127), &QAction::trigger);
        Register(1127, pageColor);
        grid->addWidget(pageColor, 1, 1);
        m_commands.Action(7306)->setCheckable(true);
        // The menu is made without entries, so it shows only what a listener to MenuAboutToShow
        // puts in it.
        QToolButton* sideBySide = SplitButton(box, 7306, {});
        sideBySide->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        sideBySide->setIconSize(QSize(16, 16));
        grid->addWidget(sideBySide, 2, 1);
        grid->addWidget(CheckBox(box, 1124), 0, 2);
        Panel(7004, box);
    }
    {   // View
        auto* box = new QWidget(m_content);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(CheckBox(box, 1102), 0, 0);
        grid->addWidget(CheckBox(box, 1103), 1, 0);
        grid->addWidget(CheckBox(box, 1104), 2, 0);
        grid->addWidget(CheckBox(box, 1105), 0, 1);
        grid->addWidget(Button(box, 1120, false), 1, 1);
        // The button's own command appears in its menu under caption 7017, next to command 32884.
        QToolButton* styles = SplitButton(box, 1328, {1328, 32884}, 7017);
        styles->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        styles->setIconSize(QSize(16, 16));
        grid->addWidget(styles, 2, 1);
        Panel(7005, box);
    }
    {   // Search View
        auto* box = new QWidget(m_content);
        auto* grid = new QVBoxLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(CheckBox(box, 32852));
        grid->addWidget(CheckBox(box, 32853));
        grid->addWidget(CheckBox(box, 32854));
        Panel(7006, box);
    }
    // Takes up the spare width, so the panels stay together at the leading edge.
    contentLayout->addStretch(1);
    // A window too narrow for every panel scrolls the category instead of squeezing its controls.
    auto* scroller = new QScrollArea(this);
    scroller->setWidget(m_content);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Leaves room for the horizontal scroll bar, which would otherwise cover the panel titles with
    // no vertical scrolling to reach them. A content height of 100 and a bar of 15 give 115. The
    // hint is right only once all panels are in.
    scroller->setFixedHeight(m_content->sizeHint().height() + scroller->horizontalScrollBar()->sizeHint().height());
    layout()->addWidget(scroller);
}

// Replaces the toolbar's buttons with one for each number in m_quickAccess, in list order.
void CCRibbonBar::FillQuickAccess()
{
    for (QToolButton* old : std::as_const(m_quickButtons)) {
        // The button may be the one whose menu asked for this change.
        old->hide();
        old->deleteLater();
    }
    m_quickButtons.clear();
    for (int id : m_quickAccess.Ids()) {
        QAction* action = m_commands.Action(id);
        auto* quick = new QToolButton(m_quickBar);
        quick->setDefaultAction(action);
        quick->setAutoRaise(true);
        quick->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        // Has another prefix than the ribbon's "cmd" names, since the same command can be in both
        // places.
        quick->setObjectName(QStringLiteral("quick%1").arg(id));
        // Sets the number without Register, which would replace the ribbon's own control in
        // m_controls.
        SetControlCommand(quick, id);
        m_quickBar->layout()->addWidget(quick);
        m_quickButtons.insert(id, quick);
    }
}

// Does not emit QuickAccessChanged; that signal is sent only when the user changes the list from
// the context menu.
void CCRibbonBar::SetQuickAccess(const QuickAccessList& list)
{
    m_quickAccess = list;
    FillQuickAccess();
}

// Tells whether a command can work as a plain button: it needs a caption, and an action or a place
// among the popular commands.
bool CCRibbonBar::CanQuickAccess(int id) const
{
    if (CCommandTable::PlainCaption(id).isEmpty())
        return false;
    if (!m_commands.Find(id) && !PopularCommands().contains(id))
        return false;
    QWidget* control = m_controls.value(id);
    // A command without a ribbon control qualifies, and so does a check box, as its action can be
    // toggled from a button.
    if (!control || qobject_cast<QCheckBox*>(control))
        return true;
    auto* button = qobject_cast<QToolButton*>(control);
    // Controls that need a value are refused: the find box 1088 is no tool button, and the page
    // colour 1127 is one but has no default action.
    return button && button->defaultAction();
}

// Adds one entry that either removes or adds the command, depending on whether the list holds it
// when the menu is made.
void CCRibbonBar::AddQuickAccessItem(QMenu& menu, int id)
{
    const bool present = m_quickAccess.Contains(id);
    QAction* item = menu.addAction(LoadString(present ? 7039 : 7038));
    connect(item, &QAction::triggered, this, [this, id, present] {
        // The change is made on a copy and handed to SetQuickAccess, so the list and the buttons
        // change together before the signal goes out.
        QuickAccessList list = m_quickAccess;
        if (present)
            list.Remove(id);
        else
            list.Add(id);
        SetQuickAccess(list);
        Q_EMIT QuickAccessChanged();
    });
}

void CCRibbonBar::contextMenuEvent(QContextMenuEvent* event)
{
    const int id = ControlCommandOf(this, childAt(event->pos()));
    if (!CanQuickAccess(id)) {
        // The base handler ignores the event, so a parent widget can still offer its own menu.
        QWidget::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    AddQuickAccessItem(menu, id);
    menu.exec(event->globalPos());
}

// The position is in the bar's own coordinates, as childAt expects.
int CCRibbonBar::HelpHitTest(const QPoint& pos) const
{
    return ControlHelpContext(this, childAt(pos));
}
