#pragma once

#include "app/core/QuickAccessList.h"

#include <QDialog>

class CCRibbonBar;
class CCommandTable;
class QComboBox;
class QListWidget;
class QPushButton;

// The options sheet and its page that customises the quick-access toolbar:
// the commands of a chosen group ("Popular Commands", "Commands not in the
// Ribbon", "All Commands") on one side, the toolbar's commands on the
// other, with Add, Remove, Move Up, Move Down and Reset. The dialog edits a
// copy; its owner applies QuickAccess() after OK.
class COptionsDialog : public QDialog {
    Q_OBJECT
public:
    COptionsDialog(CCommandTable& commands, const CCRibbonBar& ribbon, bool rightToLeft, QWidget* parent = nullptr);

    const QuickAccessList& QuickAccess() const { return m_list; }

    QComboBox* Groups() const { return m_groups; }
    QListWidget* Commands() const { return m_commandList; }
    QListWidget* Toolbar() const { return m_toolbarList; }

private:
    QWidget* CreateQuickAccessPage();
    void ShowGroup(int index);
    void ShowToolbar(int selectRow);
    void UpdateButtons();
    void AddSelected();
    void RemoveSelected();
    void MoveSelected(int delta);

    CCommandTable& m_commands;
    const CCRibbonBar& m_ribbon;
    QuickAccessList m_list;
    QList<QList<int>> m_groupIds;
    QComboBox* m_groups = nullptr;
    QListWidget* m_commandList = nullptr;
    QListWidget* m_toolbarList = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};
