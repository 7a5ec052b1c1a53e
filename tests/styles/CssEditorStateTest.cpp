/*
 * Tests the state behind the CSS editor without a window: opening sheets, finding rules by display
 * name, detecting edits, and saving or resetting on OK. CCCSSEditorState reaches storage and names
 * only through two callbacks, replaced here by in-memory versions that record the calls made. A
 * test opens a sheet, changes a rule in place through the pointer from RuleOfEntry, calls
 * UpdateModified and then Accept, and compares the recorded calls. The last test checks
 * LoadCssRecovering directly, which reads what it can and returns the selectors of dropped rules.
 */
#include "styles/CCCSSEditorState.h"
#include "styles/CssEditorPages.h"
#include "styles/CssRecovery.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Sheets kept in memory: a built-in text per index and user copies that
// replace it, with every call recorded.
class MemorySheets : public CssOpenSaveCallback {
public:
    std::map<int, QString> builtIn;
    std::map<int, QString> user;
    QStringList calls;

    // The flag works in both directions. After a load it tells the caller whether the built-in
    // text was delivered; on a save, true asks for the user copy to be deleted and css is ignored.
    bool Call(QString& css, bool save, int& index, bool& flag) override
    {
        if (!save) {
            calls << QStringLiteral("load %1").arg(index);
            // Asking with count does not create an entry, so loading never makes a user copy
            // appear. This matters to the tests that check user for being empty.
            flag = !user.count(index);
            css = flag ? builtIn[index] : user[index];
        } else if (flag) {
            calls << QStringLiteral("reset %1").arg(index);
            // Erasing the copy is enough to reset, because the next load then falls back to the
            // built-in text.
            user.erase(index);
        } else {
            calls << QStringLiteral("save %1").arg(index);
            user[index] = css;
        }
        return true;
    }
};

class Renamer : public CssRenameCallback {
public:
    // The two directions undo each other for the one renamed selector: ".ayah" is shown as "ayah"
    // and turned back into ".ayah" for the lookup. Other names are only trimmed.
    QString Call(const QString& text, bool toDisplayName) override
    {
        const QString trimmed = text.trimmed();
        if (toDisplayName)
            return trimmed == QStringLiteral(".ayah") ? QStringLiteral("ayah") : trimmed;
        return trimmed == QStringLiteral("ayah") ? QStringLiteral(".ayah") : trimmed;
    }
};

class CssEditorState : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheets.builtIn[0] = QStringLiteral("p { color: #000000 }\r\n.ayah { color: #FF00FF }\r\n");
        sheets.builtIn[1] = QStringLiteral("body { font-size: 18px }");
        ASSERT_TRUE(state.Setup(&sheets, &renamer, {QStringLiteral("style1"), QStringLiteral("style2")}, 0));
    }

    // The user sets the ayah's colour, as the pages would.
    void EditAyah(const char* colour)
    {
        // The returned pointer leads into the state's own rules, so the commit edits the open
        // sheet directly.
        CSSRuleMap* rule = state.RuleOfEntry(QStringLiteral("ayah"));
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(rule, nullptr);
        // The form holds only a colour, so other properties of the first page would be erased. The
        // ayah rule has none to lose.
        CommitPage(CssEditorPages().front(), {{QStringLiteral("color"), QString::fromUtf8(colour)}}, *rule);
    }

    // Both callbacks are declared before state, so they are destroyed after it and the pointers
    // given to Setup stay valid for its whole life.
    MemorySheets sheets;
    Renamer renamer;
    CCCSSEditorState state;
};

TEST_F(CssEditorState, ListsRulesUnderDisplayNamesAndFindsThemAgain)
{
    // OpenSheet returns true only when the sheet has a user copy.
    EXPECT_FALSE(state.OpenSheet(0)) << "a built-in sheet has nothing to reset";
    EXPECT_EQ(state.Entries(), (QStringList{QStringLiteral("p"), QStringLiteral("ayah")}));
    CSSRuleMap* ayah = state.RuleOfEntry(QStringLiteral("ayah"));
    ASSERT_NE(ayah, nullptr);
    EXPECT_EQ(ayah->at("color").value, "#FF00FF");
    EXPECT_FALSE(state.UpdateModified());
    EXPECT_EQ(state.RuleOfEntry(QStringLiteral("{")), nullptr) << "no selector, no rule";
}

TEST_F(CssEditorState, WithoutACallbackNothingIsSetUp)
{
    CCCSSEditorState other;
    EXPECT_FALSE(other.Setup(nullptr, &renamer, {}, 0));
}

// What OK does after each way of using the editor.
TEST_F(CssEditorState, OkSavesEditsAndCarriesOutAPendingReset)
{
    // Calls are recorded in order, so each list shows which step reached the storage. Reset causes
    // the second "load 0" but deletes nothing yet; "reset 0" comes with Accept. An edit after the
    // reset turns it into a save, so "reset 0" is missing there. Setting the colour back to
    // #FF00FF leaves nothing to save.
    const struct {
        const char* name;
        bool userCopy;
        bool reset;
        const char* edit;
        QStringList calls;
        bool copyAfter;
    } cases[] = {
        {"no edit", false, false, nullptr, {"load 0"}, false},
        {"edit", false, false, "#123456", {"load 0", "save 0"}, true},
        {"edit back to the original", false, false, "#FF00FF", {"load 0"}, false},
        {"reset", true, true, nullptr, {"load 0", "load 0", "reset 0"}, false},
        {"reset then edit saves", true, true, "#654321", {"load 0", "load 0", "save 0"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one state and one store, so the calls from SetUp and from the previous
        // case are cleared first.
        sheets.calls.clear();
        sheets.user.clear();
        if (c.userCopy)
            sheets.user[0] = sheets.builtIn[0];
        EXPECT_EQ(state.OpenSheet(0), c.userCopy);
        if (c.reset) {
            state.Reset();
            EXPECT_TRUE(state.IsResetPending());
        }
        if (c.edit)
            EditAyah(c.edit);
        // Edits go into the rules without telling the state, so UpdateModified is called to
        // compare them with the loaded sheet before Accept.
        state.UpdateModified();
        state.Accept();
        EXPECT_EQ(sheets.calls, c.calls);
        EXPECT_EQ(sheets.user.count(0) == 1, c.copyAfter);
        EXPECT_FALSE(state.IsResetPending());
    }
    // Still the copy saved by the last case, as nothing clears the store after the loop.
    EXPECT_TRUE(sheets.user[0].contains(QStringLiteral("#654321")));
}

TEST_F(CssEditorState, ChoosingAnotherSheetDropsUnsavedEdits)
{
    state.OpenSheet(0);
    EditAyah("#111111");
    EXPECT_TRUE(state.UpdateModified());
    state.OpenSheet(1);
    EXPECT_EQ(state.SheetIndex(), 1);
    EXPECT_EQ(state.Entries(), QStringList{QStringLiteral("body")});
    EXPECT_FALSE(state.UpdateModified());
    // Even an explicit OK writes nothing: the edit to sheet 0 went when sheet 1 was opened, and
    // sheet 1 is unchanged.
    state.Accept();
    EXPECT_TRUE(sheets.user.empty());
}

TEST_F(CssEditorState, EmptyTextKeepsTheSheetAndBrokenRulesAreNamed)
{
    state.OpenSheet(0);
    // An empty text is ignored and does not clear the two rules.
    state.LoadSheet(QString());
    EXPECT_EQ(state.Entries().size(), 2);

    state.LoadSheet(QStringLiteral("p { color: red }\n h1 }{ color: blue }\n.ayah { color: green }"));
    EXPECT_EQ(state.Entries(), (QStringList{QStringLiteral("p"), QStringLiteral("ayah")}));
    // A dropped rule is named by the text before its opening brace, including the stray closing
    // brace.
    EXPECT_EQ(state.DroppedRules(), QStringList{QStringLiteral("h1 }")});
}

// The parser gives up on some texts altogether; the rules around the
// broken one are still read.
TEST(CssRecovery, ReadsTheRulesAroundOneTheParserCannotRecoverFrom)
{
    // The names in dropped are the text between the end of one rule and the next opening brace,
    // hence "} .a", or "{" when nothing stands before it. Braces inside comments and strings do
    // not count as rule borders. Trailing text without a brace is not reported as a rule.
    const struct {
        const char* text;
        int rules;
        QStringList dropped;
    } cases[] = {
        {"p { color: red } .a { color: blue }", 2, {}},
        // The parser reads "media print" as a selector and loses the rule after it.
        {"p { color: red } @media print { p { color: black } } .a { color: blue }", 2, {"@media print", ".a"}},
        {"p { color: red } /* a } in a comment */ .a { content: \"}\" }", 2, {}},
        {"p { color: red } } .a { color: blue }", 1, {"} .a"}},
        // The parser gives up on the whole text: each rule is read on its own.
        {"p { color: red } .a { color: blue } {", 2, {"{"}},
        {"p { color: red } trailing text", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CSSModel model;
        EXPECT_EQ(LoadCssRecovering(QByteArray(c.text), model), c.dropped);
        EXPECT_EQ(static_cast<int>(model.size()), c.rules);
    }
}

} // namespace
