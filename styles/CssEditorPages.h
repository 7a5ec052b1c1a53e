#pragma once

#include "styles/CSSModel.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The property pages of the style editor as data: which properties each page
// edits and with what kind of control, and the conversions between a rule's
// declarations and the pages' control texts. The windows only show the
// controls and keep their texts in a CssForm.

// Control texts keyed by control: "font-size" and "font-size/unit" for a
// measure, "border-style/top" and "border-style/same" for a four-side
// group, "text-decoration/underline" for a check box ("1" when checked).
using CssForm = QMap<QString, QString>;

enum class CssFieldKind {
    Keyword,    // editable combo of keywords
    FontFamily, // font list
    Measure,    // value combo, up-down and unit combo
    Colour,     // colour text with a picker and a swatch
    Decoration, // text-decoration check boxes
    Image,      // url(...) with a browse button
    Sides,      // top, right, bottom and left of a shorthand, with "Same for all"
    Position,   // background-position: an x and a y measure
    Clip,       // rect(top, right, bottom, left) as four measures
};

struct CssField {
    CssFieldKind kind = CssFieldKind::Keyword;
    QString property;
    QStringList choices;
    // Sides: the kind of each side's control and the per-side property
    // names as prefix + side + suffix ("border-" "top" "-style").
    CssFieldKind sideKind = CssFieldKind::Keyword;
    QString sidePrefix;
    QString sideSuffix;
    // Position: the choices of the y measure.
    QStringList choicesY;
};

struct CssPage {
    int captionId = 0; // string id of the tab caption
    QList<CssField> fields;
};

// The nine pages in tab order: Font, Block, Background, Border, Box,
// Position, Layout, List, Table.
const QList<CssPage>& CssEditorPages();

// The units a measure offers, "px" first.
const QStringList& CssUnits();

// The sides in the order a shorthand lists them.
const QStringList& CssSides();

// The text-decoration words in the order they are written.
const QStringList& CssDecorationWords();

// Rule -> controls: fills the page's controls from the rule (a property the
// rule lacks empties its controls).
void LoadPage(const CssPage& page, const CSSRuleMap& rule, CssForm& form);

// Controls -> rule: writes each of the page's properties into the rule; an
// empty value erases the property, an existing entry keeps its !important.
void CommitPage(const CssPage& page, const CssForm& form, CSSRuleMap& rule);

// The page's declarations as one line of CSS ("name: value; " each), for the
// description box and the preview.
QString DescribePage(const CssPage& page, const CssForm& form);

// The preview document: sample text in a paragraph styled with the
// declarations.
QString CssPreviewHtml(const QString& declarations, const QString& sample);
