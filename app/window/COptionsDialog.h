#pragma once

#include <QDialog>

class CCommandTable;
class QListWidget;

// The options sheet: the ribbon customization page with three command
// groups, "Popular Commands", "Commands not in the Ribbon" and "All
// Commands"; choosing a group lists its commands.
class COptionsDialog : public QDialog {
    Q_OBJECT
public:
    COptionsDialog(CCommandTable& commands, const QList<int>& ribbonCommands, bool rightToLeft,
                   QWidget* parent = nullptr);

    QListWidget* Groups() const { return m_groups; }
    QListWidget* Commands() const { return m_commandList; }

private:
    void ShowGroup(int row);

    CCommandTable& m_commands;
    QList<QList<int>> m_groupIds;
    QListWidget* m_groups;
    QListWidget* m_commandList;
};
