#pragma once

#include "base/ICCallback.h"
#include "styles/CSSModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Load or save a sheet: (css, save, sheet index, flag). Load: save false,
// flag comes back set for a built-in sheet. Save: save true, flag clear.
// Reset: save true, flag set.
using CssOpenSaveCallback = ICCallback4<bool, QString&, bool, int&, bool&>;
// Selector <-> display name: (text, toDisplayName).
using CssRenameCallback = ICCallback2<QString, const QString&, bool>;

// The rename callback used when none is given: text comes back unchanged.
class CCcbRenameSelectorDefault : public CssRenameCallback {
public:
    QString Call(const QString& text, bool) override { return text; }
};

// What the style editor knows without its windows: the sheet being edited as
// a rule table, its list entries, whether it changed since it was loaded,
// and a reset that waits for OK.
class CCCSSEditorState {
public:
    // False, with nothing stored, without an openSave callback. Without a
    // rename callback selectors are shown as they are.
    bool Setup(CssOpenSaveCallback* openSave, CssRenameCallback* rename, QStringList sheetNames, int sheetIndex);

    // Loads the sheet at `index` through the callback and makes it the one
    // edited. Returns whether "Reset Style" applies (the sheet is a user copy).
    bool OpenSheet(int index);
    // Replaces the edited sheet by the text; an empty text or one that yields
    // no rule leaves it as it was.
    void LoadSheet(const QString& css);
    // "Reset Style": loads the sheet again and deletes its user copy on OK
    // unless it is edited before.
    void Reset();
    // OK: a pending reset deletes the user copy, then a changed sheet is
    // saved through the callback.
    void Accept();

    // The list entries: each rule's selector under its display name.
    const QStringList& Entries() const { return m_entries; }
    // The rule of a list entry, created empty when the sheet lacks it; null
    // when the entry is no selector.
    CSSRuleMap* RuleOfEntry(const QString& entry);
    // Compares the sheet with the text loaded; a change ends a pending reset.
    bool UpdateModified();

    bool IsEmpty() const { return m_model.empty(); }
    bool IsResetPending() const { return m_resetPending; }
    int SheetIndex() const { return m_sheetIndex; }
    const QStringList& SheetNames() const { return m_sheetNames; }
    // Rules of the last loaded text that could not be read.
    const QStringList& DroppedRules() const { return m_dropped; }

private:
    CssOpenSaveCallback* m_openSave = nullptr;
    CssRenameCallback* m_rename = nullptr;
    CCcbRenameSelectorDefault m_defaultRename;
    QStringList m_sheetNames;
    int m_sheetIndex = 0;
    CSSModel m_model;
    QByteArray m_originalText;
    QStringList m_entries;
    QStringList m_dropped;
    bool m_resetPending = false;
};
