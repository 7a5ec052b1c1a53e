#pragma once

#include "styles/CCCSSEditorState.h"
#include "styles/CssEditorPages.h"

#include <QDialog>
#include <QList>

class CCCSSEditorPage;
class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class QWebEngineView;

// The style editor: the rules of a sheet in a list under their display
// names, the selected rule's properties on nine pages, a description of
// the declarations and a live preview of sample text styled with them, the
// sheet chooser and "Reset Style". It knows nothing of where sheets are
// kept: it loads and saves through the callback it is given.
class CCCSSEditor : public QDialog {
    Q_OBJECT
public:
    explicit CCCSSEditor(QWidget* parent = nullptr);
    ~CCCSSEditor() override;

    // Loads the sheet at sheetIndex and shows its first rule. False, with
    // nothing loaded, without an openSave callback.
    bool Setup(CssOpenSaveCallback* openSave, CssRenameCallback* rename, const QStringList& sheetNames, int sheetIndex);

    // One idle pass: the description and preview follow the pages, the
    // selected rule takes the pages' values, "Reset Style" follows whether
    // the sheet changed.
    void Refresh();

    const CCCSSEditorState& State() const { return m_state; }
    QListWidget* RuleList() const { return m_rules; }
    QTabWidget* Tabs() const { return m_tabs; }
    CCCSSEditorPage* PageWidget(int index) const { return m_pages.value(index); }
    QComboBox* SheetCombo() const { return m_sheets; }
    QPushButton* ResetButton() const { return m_reset; }
    QString Description() const;
    QWebEngineView* Preview() const { return m_preview; }
    // The rules of the loaded sheet that could not be read, as the message
    // the editor showed; empty when every rule was read.
    QString DroppedRulesMessage() const { return m_droppedMessage; }
    // Selects the rule listed under a display name (or selector).
    bool SelectRule(const QString& entry);

    void accept() override;

private:
    void ShowSheet(bool resetEnabled);
    void OnRuleChanged(int row);
    void OnSheetChosen(int index);
    void OnReset();
    void CommitCurrentRule();
    void LoadCurrentRule();
    void ReportDroppedRules();

    CCCSSEditorState m_state;
    CssForm m_form;
    QListWidget* m_rules = nullptr;
    QTabWidget* m_tabs = nullptr;
    QList<CCCSSEditorPage*> m_pages;
    QWebEngineView* m_preview = nullptr;
    QTextEdit* m_description = nullptr;
    QComboBox* m_sheets = nullptr;
    QPushButton* m_reset = nullptr;
    QTimer* m_idle = nullptr;
    QString m_currentEntry;
    QString m_droppedMessage;
};
