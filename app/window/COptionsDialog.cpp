#include "app/window/COptionsDialog.h"

#include "app/core/StringTable.h"
#include "app/window/CommandTable.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

COptionsDialog::COptionsDialog(CCommandTable& commands, const QList<int>& ribbonCommands, bool rightToLeft,
                               QWidget* parent)
    : QDialog(parent)
    , m_commands(commands)
    , m_groups(new QListWidget(this))
    , m_commandList(new QListWidget(this))
{
    setWindowTitle(LoadString(137));
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);

    QList<int> hidden;
    for (int id : commands.Ids()) {
        if (!ribbonCommands.contains(id) && !CCommandTable::Caption(id).isEmpty())
            hidden.append(id);
    }
    std::sort(hidden.begin(), hidden.end());
    m_groupIds = {{57600, 57601, 57603, 57609, 57608, 57643}, hidden, ribbonCommands};
    for (int titleId : {134, 135, 136})
        m_groups->addItem(LoadString(titleId));
    m_groups->setFixedWidth(m_groups->sizeHintForColumn(0) + 24);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_groups);
    lists->addWidget(m_commandList, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(buttons);
    resize(520, 380);

    connect(m_groups, &QListWidget::currentRowChanged, this, &COptionsDialog::ShowGroup);
    m_groups->setCurrentRow(0);
}

void COptionsDialog::ShowGroup(int row)
{
    m_commandList->clear();
    if (row < 0 || row >= m_groupIds.size())
        return;
    for (int id : m_groupIds[row]) {
        const QString caption = CCommandTable::Caption(id).remove(u'&');
        if (caption.isEmpty())
            continue;
        auto* item = new QListWidgetItem(caption, m_commandList);
        if (QAction* action = m_commands.Find(id))
            item->setIcon(action->icon());
        item->setData(Qt::UserRole, id);
    }
}
