/*
 * Creates one QAction per id on first request and returns the same object afterwards. The table
 * owns the actions and forwards each trigger as Triggered(id), so a listener needs only one
 * connection.
 */
#include "base/window/CommandTable.h"

#include "base/StringTable.h"

#include <QAction>

CCommandTable::CCommandTable(QObject* parent)
    : QObject(parent)
{
}

QString CCommandTable::Caption(int id)
{
    return LoadString(id).section(u'\n', 0, 0);
}

QString CCommandTable::PlainCaption(int id)
{
    return Caption(id).remove(u'&');
}

QString CCommandTable::ToolTip(int id)
{
    const QString text = LoadString(id);
    const QString tip = text.section(u'\n', 1, 1);
    // Without a second line the caption serves: "&Open" gives "Open".
    return tip.isEmpty() ? text.section(u'\n', 0, 0).remove(u'&') : tip;
}

QAction* CCommandTable::Action(int id)
{
    if (QAction* existing = m_actions.value(id))
        return existing;
    auto* action = new QAction(Caption(id), this);
    action->setToolTip(ToolTip(id));
    action->setData(id);
    // Stays disabled until a caller enables it.
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, id] { Q_EMIT Triggered(id); });
    m_actions.insert(id, action);
    return action;
}

void CCommandTable::Retranslate()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        // An id without a string keeps its present caption and tip instead of going blank.
        if (LoadString(it.key()).isEmpty())
            continue;
        it.value()->setText(Caption(it.key()));
        it.value()->setToolTip(ToolTip(it.key()));
    }
}
