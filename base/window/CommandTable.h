#pragma once

#include <QHash>
#include <QObject>

class QAction;

// Every command of the program as a QAction keyed by its numeric id. The
// caption and tool tip come from the string of the same id ("caption" or
// "caption\ntool tip"); Retranslate reloads them after a language switch.
class CCommandTable : public QObject {
    Q_OBJECT
public:
    explicit CCommandTable(QObject* parent = nullptr);

    QAction* Action(int id);
    QAction* Find(int id) const { return m_actions.value(id); }
    QList<int> Ids() const { return m_actions.keys(); }
    void Retranslate();

    static QString Caption(int id);
    // The caption without its "&" access-key marks, as lists show it.
    static QString PlainCaption(int id);
    static QString ToolTip(int id);

Q_SIGNALS:
    void Triggered(int id);

private:
    QHash<int, QAction*> m_actions;
};
