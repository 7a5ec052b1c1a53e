#include "styles/CssEditorPages.h"
#include "styles/CssPropertyLabels.h"

#include <gtest/gtest.h>

// Every name a page shows as a label or check box has a readable name: a
// property added to a page without one would show its CSS name again.
TEST(CssPropertyLabels, EveryNameThePagesShowIsReadable)
{
    QStringList names = CssSides() + CssDecorationWords();
    for (const CssPage& page : CssEditorPages()) {
        for (const CssField& field : page.fields) {
            if (field.kind == CssFieldKind::Position)
                names << field.property + QStringLiteral("-x") << field.property + QStringLiteral("-y");
            else
                names << field.property;
        }
    }
    for (const QString& name : names) {
        const QString label = CssPropertyLabel(name);
        EXPECT_NE(label, name) << name.toStdString();
        EXPECT_FALSE(label.isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(CssPropertyLabel(QStringLiteral("font-family")), QStringLiteral("Font family"));
    EXPECT_EQ(CssPropertyLabel(QStringLiteral("no-such-property")), QStringLiteral("no-such-property"));
}
