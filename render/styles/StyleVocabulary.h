#pragma once

#include "base/ICCallback.h"

#include <QList>
#include <QString>

// A CSS selector the program knows by name, with the string id of the name
// the style editor shows for it.
struct StyleClassName {
    QString selector;
    int nameId;
};

// Every named selector, in the order the editor lists them.
const QList<StyleClassName>& StyleVocabulary();

// Maps between selectors and their display names (in the current interface
// language). The text is trimmed first; text in neither column comes back
// trimmed and otherwise unchanged.
QString SelectorToDisplayName(const QString& text);
QString DisplayNameToSelector(const QString& text);

// The style editor's rename callback: (text, toDisplayName) -> mapped text.
class CCCBRenameSelector : public ICCallback2<QString, const QString&, bool> {
public:
    QString Call(const QString& text, bool toDisplayName) override;
};
