#pragma once

#include "app/core/QuickAccessList.h"

#include <QHash>
#include <QWidget>

#include <initializer_list>

class CCColorButton;
class CCommandTable;
class QComboBox;
class QMenu;
class QTabBar;
class QToolButton;

// The ribbon: an application button with its menu, the quick-access
// toolbar, the category tab "Library" with its titled panels of controls,
// and right of the tabs the language and style combos, the style colour
// button and About. Buttons and check boxes show the actions of the
// command table; the other controls are found by their command id.
class CCRibbonBar : public QWidget {
    Q_OBJECT
public:
    CCRibbonBar(CCommandTable& commands, QWidget* parent = nullptr);

    // Removes every control and builds the ribbon again with the current strings.
    void Rebuild();

    QWidget* Control(int id) const { return m_controls.value(id); }
    QComboBox* LanguageCombo() const;
    QComboBox* StyleCombo() const;
    CCColorButton* ColorButton(int id) const;
    QMenu* ApplicationMenu() const { return m_appMenu; }

    // Ids of the commands that have a control on the ribbon, in ribbon order.
    QList<int> RibbonCommands() const { return m_ribbonCommands; }
    // The commands offered first when customising the quick-access toolbar.
    static QList<int> PopularCommands();

    const QuickAccessList& QuickAccess() const { return m_quickAccess; }
    // Replaces the quick-access toolbar's buttons.
    void SetQuickAccess(const QuickAccessList& list);
    QToolButton* QuickAccessButton(int id) const { return m_quickButtons.value(id); }
    // A command of the program with a caption whose ribbon control, if it
    // has one, is a button or check box (not a combo, field or colour button).
    bool CanQuickAccess(int id) const;
    // Adds the item that puts the command on the quick-access toolbar, or
    // takes it off when it is there.
    void AddQuickAccessItem(QMenu& menu, int id);

    // The help context of the element at a point of the bar.
    int HelpHitTest(const QPoint& pos) const;

Q_SIGNALS:
    // A split button's menu is about to be shown.
    void MenuAboutToShow(int id);
    // The quick-access toolbar's customise entry was chosen.
    void CustomizeRequested();
    // The user changed the quick-access toolbar from a control's menu.
    void QuickAccessChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The icons of the given commands, the arrows after the interface's direction.
    void SetCommandIcons(std::initializer_list<int> ids);
    QWidget* Panel(int titleId, QWidget* content);
    QToolButton* Button(QWidget* parent, int id, bool large);
    QWidget* CheckBox(QWidget* parent, int id);
    QToolButton* SplitButton(QWidget* parent, int id, const QList<int>& menuIds, int menuCaptionId = 0);
    void Register(int id, QWidget* control);
    void FillQuickAccess();

    CCommandTable& m_commands;
    QHash<int, QWidget*> m_controls;
    QList<int> m_ribbonCommands;
    QMenu* m_appMenu = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_quickBar = nullptr;
    QHash<int, QToolButton*> m_quickButtons;
    QuickAccessList m_quickAccess;
};
