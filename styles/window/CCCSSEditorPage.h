#pragma once

#include "styles/CssEditorPages.h"

#include <QWidget>

#include <functional>
#include <vector>

// One property page of the style editor, built from its description: a
// labelled control per property (keyword combos, measures with up-down
// arrows and a unit combo, colours with a picker and a swatch, check boxes,
// picture browsing and four-side groups). The controls show and edit the
// editor's CssForm.
class CCCSSEditorPage : public QWidget {
    Q_OBJECT
public:
    CCCSSEditorPage(const CssPage& page, CssForm& form, QWidget* parent = nullptr);

    const CssPage& Page() const { return m_page; }
    // Shows the form's texts in the controls.
    void ShowForm();
    // Sets a control's text as the user would (used by the editor's tests
    // and by the controls themselves).
    void SetText(const QString& key, const QString& text);
    QWidget* Control(const QString& key) const;

private:
    struct Binding {
        QString key;
        QWidget* widget;
        std::function<void(const QString&)> show;
    };

    QWidget* AddKeyword(const QString& key, const QStringList& choices, bool fonts = false);
    QWidget* AddMeasure(const QString& key, const QStringList& choices);
    QWidget* AddColour(const QString& key);
    QWidget* AddImage(const QString& key, const QStringList& choices);
    QWidget* AddDecoration(const QString& property);
    QWidget* AddControl(CssFieldKind kind, const QString& key, const QStringList& choices);
    void AddField(const CssField& field, class QFormLayout* layout);
    void Store(const QString& key, const QString& text);
    void Bind(const QString& key, QWidget* widget, std::function<void(const QString&)> show);

    const CssPage& m_page;
    CssForm& m_form;
    std::vector<Binding> m_bindings;
    bool m_showing = false;
};
