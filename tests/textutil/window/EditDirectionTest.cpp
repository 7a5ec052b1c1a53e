/*
 * Drives a CCEdit directly with layout changes and key events and checks which way the field then
 * runs. An empty field that follows takes the direction of the new layout or of the first letter
 * typed; once it holds text, or when it does not follow, it stays as it was. A second test covers
 * the key handler, which runs before the field's own handling and can stop it.
 */
#include "textutil/window/CCEdit.h"

#include <QKeyEvent>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

struct DirectionCase {
    const char* name;
    bool follow;
    const char* text;           // the field's text before the event
    Qt::LayoutDirection before; // the field's direction before the event
    const char* typed;          // a typed character, or null for a layout change
    QLocale::Language layout;   // the layout's language when nothing is typed
    Qt::LayoutDirection after;
};

const DirectionCase kCases[] = {
    {"arabic layout turns an empty field", true, "", Qt::LeftToRight, nullptr, QLocale::Arabic, Qt::RightToLeft},
    {"persian layout turns an empty field", true, "", Qt::LeftToRight, nullptr, QLocale::Persian, Qt::RightToLeft},
    {"latin layout turns an empty field back", true, "", Qt::RightToLeft, nullptr, QLocale::English, Qt::LeftToRight},
    {"a field with text keeps its direction", true, "abc", Qt::LeftToRight, nullptr, QLocale::Arabic, Qt::LeftToRight},
    {"a field not following keeps its direction", false, "", Qt::LeftToRight, nullptr, QLocale::Arabic, Qt::LeftToRight},
    {"an arabic letter typed first", true, "", Qt::LeftToRight, "ب", QLocale::AnyLanguage, Qt::RightToLeft},
    {"a latin letter typed first", true, "", Qt::RightToLeft, "k", QLocale::AnyLanguage, Qt::LeftToRight},
    {"a digit has no direction of its own", true, "", Qt::RightToLeft, "7", QLocale::AnyLanguage, Qt::RightToLeft},
    {"a later letter keeps the direction", true, "ب", Qt::RightToLeft, "k", QLocale::AnyLanguage, Qt::RightToLeft},
    {"typing into a field not following", false, "", Qt::LeftToRight, "ب", QLocale::AnyLanguage, Qt::LeftToRight},
};

TEST(EditDirection, FollowsLayoutOrFirstTypedScriptWhileEmpty)
{
    for (const DirectionCase& c : kCases) {
        CCEdit edit(nullptr, c.follow);
        edit.setText(QString::fromUtf8(c.text));
        // Set after the text, so that the row's starting direction holds whatever setting the text
        // did to the field.
        edit.setLayoutDirection(c.before);
        int notified = 0;
        QObject::connect(&edit, &CCEdit::InputLanguageChangedSignal, [&notified] { ++notified; });
        if (c.typed) {
            // The key code is unknown on purpose of the row: the script has to be read from the
            // event's text. Calling event() directly needs neither focus nor a visible window.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(c.typed));
            edit.event(&key);
        } else {
            edit.InputLanguageChanged(QLocale(c.layout));
        }
        EXPECT_EQ(edit.layoutDirection(), c.after) << c.name;
        // A layout change is signalled once even when the direction stays, as in the rows with
        // text or without following; typing never signals it.
        EXPECT_EQ(notified, c.typed ? 0 : 1) << c.name;
    }
}

TEST(EditDirection, KeyHandlerSeesTheKeyFirstAndMayConsumeIt)
{
    CCEdit edit;
    QList<QString> seen;
    // Returning true consumes the key: "x" is recorded but does not reach the text, while "y" is
    // recorded and typed, which leaves "y" in the field.
    edit.SetKeyHandler([&seen](QKeyEvent* event) {
        seen.append(event->text());
        return event->text() == QStringLiteral("x");
    });
    for (const char* typed : {"x", "y"}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(typed));
        edit.event(&key);
    }
    EXPECT_EQ(seen, (QList<QString>{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(edit.text(), QStringLiteral("y"));
}

} // namespace
