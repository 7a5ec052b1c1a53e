/*
 * Checks the conversion between a CSS rule and the texts held by the controls of the editor pages.
 * LoadPage splits a rule's values into a CssForm keyed by names such as "font-size" and
 * "font-size/unit", CommitPage writes the form back into a rule, and DescribePage turns the same
 * form into declaration text. One form is shared by the pages, so the helpers run through
 * CssEditorPages and let each page handle its own keys. The number helpers, which separate a value
 * from its unit, and the preview HTML are tested on their own.
 */
#include "styles/CssEditorPages.h"
#include "styles/CssReader.h"
#include "styles/CssWriter.h"
#include "styles/SplitNumber.h"

#include <gtest/gtest.h>

namespace {

// Parses the declarations inside a dummy rule "x { ... }" and returns a copy of its properties, so
// the result outlives the local model. A text that yields no rule gives an empty map, which a
// caller can mistake for a rule without declarations unless it checks.
CSSRuleMap Rule(const char* declarations)
{
    const QByteArray text = QByteArray("x { ") + declarations + " }";
    CSSModel model;
    LoadCSS(text.constData(), static_cast<int>(text.size()), model);
    return model.empty() ? CSSRuleMap() : model.begin()->second;
}

// Writes the rule under the fixed selector x, so two rules can be compared as text, including the
// important flags, and a mismatch is readable in the test output.
QByteArray Text(const CSSRuleMap& rule)
{
    CSSModel model;
    model[{CSSSimpleSelector{"x", {}, {}, 0, 0}}] = rule;
    return WriteCSS(model);
}

// Returns a reference into the list from CssEditorPages, so that list has to outlive the call.
const CssPage& PageOf(int captionId)
{
    for (const CssPage& page : CssEditorPages()) {
        if (page.captionId == captionId)
            return page;
    }
    // Static, so that the reference returned for an unknown caption does not dangle.
    static const CssPage none;
    return none;
}

// The values are compared with captionId in PageOf, so they have to stay equal to the ids the
// pages carry.
enum Caption { Font = 195, Background = 196, Block = 197, Border = 198, Box = 199, Position = 200, Layout = 201, List = 202, Table = 203 };

// Every page loaded from a rule and committed back into it, as the editor
// does when the user leaves a rule without editing it.
CSSRuleMap RoundTrip(const CSSRuleMap& rule, CssForm& form)
{
    // Starting from a copy lets CommitPage see the declarations that were there before, which it
    // needs to keep an important flag or to tell side properties from a shorthand.
    CSSRuleMap written = rule;
    for (const CssPage& page : CssEditorPages())
        LoadPage(page, rule, form);
    // Committing starts only after the last page is loaded, so the form is complete and a key
    // written by one page could disturb another page's result here.
    for (const CssPage& page : CssEditorPages())
        CommitPage(page, form, written);
    return written;
}

QString Describe(const CssForm& form)
{
    // The text follows the order of the pages, not the name order of a rule map.
    QString text;
    for (const CssPage& page : CssEditorPages())
        text += DescribePage(page, form);
    return text;
}

TEST(SplitNumber, SplitsTheLeadingNumberFromTheRest)
{
    // The number takes an optional sign and a single decimal point, so "1.2.3" splits into "1.2"
    // and ".3". Blanks around both parts are dropped, as in "  -1.5 em ". A text that does not
    // start with a number leaves number and rest both empty; the text is not handed back in rest.
    const struct {
        const char* text;
        bool numeric;
        const char* number;
        const char* rest;
    } cases[] = {
        {"12px", true, "12", "px"},
        {"  -1.5 em ", true, "-1.5", "em"},
        {"+3", true, "+3", ""},
        {".5%", true, ".5", "%"},
        {"1.2.3", true, "1.2", ".3"},
        {"21", true, "21", ""},
        {"larger", false, "", ""},
        {"", false, "", ""},
        {"#FF0000", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SplitValue split = SplitNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(split.numeric, c.numeric);
        EXPECT_EQ(split.number, QString::fromUtf8(c.number));
        EXPECT_EQ(split.rest, QString::fromUtf8(c.rest));
    }
    // Surrounding blanks are allowed, but a unit makes the number no longer bare.
    EXPECT_TRUE(IsBareNumber(QStringLiteral(" 12 ")));
    EXPECT_FALSE(IsBareNumber(QStringLiteral("12pt")));
    EXPECT_FALSE(IsBareNumber(QStringLiteral("medium")));
}

TEST(SplitNumber, UpDownArrowsStepBareNumbersAndStartOthersAtZero)
{
    // A text with a unit is not a bare number, so "12px" stepped by 1 starts from 0 and gives "1",
    // not "13px". The result has limited precision: 1234567890123 plus 1 comes back as
    // 1.23456789e+12, where the step no longer shows.
    const struct {
        const char* text;
        int step;
        const char* result;
    } cases[] = {{"12", 1, "13"}, {"0.5", -1, "-0.5"}, {"12px", 1, "1"}, {"larger", -1, "-1"}, {"", 1, "1"},
                 {"1234567890123", 1, "1.23456789e+12"}};
    for (const auto& c : cases)
        EXPECT_EQ(StepNumber(QString::fromUtf8(c.text), c.step), QString::fromUtf8(c.result)) << c.text;
}

// A rule of each page's properties comes back unchanged through the pages.
TEST(CssEditorPages, EveryPageGivesBackTheRuleItWasLoadedFrom)
{
    // The form in which a value was written has to survive as well. Collapsing "none none none
    // none" to "none", or turning four border-*-color properties into one border-color, would
    // change the text and fail the comparison.
    const char* rules[] = {
        "font-family: Palatino Linotype, Times New Roman; font-size: 21; font-weight: bold; font-style: italic; "
        "font-variant: small-caps; text-transform: uppercase; color: #FF0000; text-decoration: underline overline",
        "line-height: 1.5em; vertical-align: super; text-align: justify; text-indent: 0; white-space: nowrap; "
        "word-spacing: normal; letter-spacing: -1px",
        "background-color: Transparent; background-image: \"url(a.png)\"; background-repeat: repeat-x; "
        "background-attachment: fixed; background-position: left 10px",
        "border-style: none none none none; border-width: thin thin thin thin; border-color: Black Red Green Blue",
        "border-top-color: Black; border-left-color: Black; border-right-color: Black; border-bottom-color: Black",
        "padding: 1px 2px 3px 4px; margin: 0 0 0 0",
        "position: absolute; z-index: auto; width: 50%; height: auto; top: 1cm; right: 2mm; bottom: 3pt; left: 4pc",
        "visibility: hidden; display: block; float: left; clear: both; cursor: pointer; overflow: hidden",
        "list-style-type: none; list-style-image: none; list-style-position: inside",
        "table-layout: fixed; border-collapse: collapse; border-spacing: 2px; empty-cells: hide; caption-side: top",
        "margin-top: 3px; padding-left: 1em",
    };
    for (const char* declarations : rules) {
        SCOPED_TRACE(declarations);
        const CSSRuleMap rule = Rule(declarations);
        // Without this check a text that failed to parse would compare an empty rule with an empty
        // rule and pass.
        ASSERT_FALSE(rule.empty());
        // A new form for each rule keeps control texts of the previous case from leaking into this
        // one.
        CssForm form;
        EXPECT_EQ(Text(RoundTrip(rule, form)), Text(rule));
    }
    // The sheet reader has no rect(); the editor writes it as text.
    CSSRuleMap clip;
    clip["clip"] = {"rect(5px, auto, 2em, auto)", false};
    CssForm form;
    EXPECT_EQ(Text(RoundTrip(clip, form)), Text(clip));
    // The arguments of rect() go to top, right, bottom and left in that order, so the third one,
    // 2em, fills the bottom control and its unit.
    EXPECT_EQ(form.value("clip/bottom"), "2");
    EXPECT_EQ(form.value("clip/bottom/unit"), "em");
}

TEST(CssEditorPages, LoadingShowsEachControlsText)
{
    CssForm form;
    const CSSRuleMap h1 = Rule("color: #FF0000; font-family: Times New Roman; font-size: 28px; text-align: center; "
                               "text-decoration: none");
    for (const CssPage& page : CssEditorPages())
        LoadPage(page, h1, form);
    EXPECT_EQ(form.value("font-family"), "Times New Roman");
    EXPECT_EQ(form.value("font-size"), "28");
    EXPECT_EQ(form.value("font-size/unit"), "px");
    EXPECT_EQ(form.value("color"), "#FF0000");
    EXPECT_EQ(form.value("text-align"), "center");
    // The decoration words have one key each, holding "1" when the word is present and an empty
    // text otherwise.
    EXPECT_EQ(form.value("text-decoration/none"), "1");
    EXPECT_EQ(form.value("text-decoration/underline"), "");
    EXPECT_EQ(form.value("font-weight"), "") << "a property the rule lacks empties its control";

    // Fewer than four values go to the top side with "Same for all".
    LoadPage(PageOf(Box), Rule("margin: 2px 4px"), form);
    // The two values are not spread over the sides as a browser would do. Joining the number and
    // unit texts checks that nothing of "2px 4px" was lost, wherever it was split.
    EXPECT_EQ(form.value("margin/top") + form.value("margin/top/unit"), "2px 4px");
    EXPECT_EQ(form.value("margin/same"), "1");
}

// The rule's declarations in map order, "name: value; " each.
std::string Listing(const CSSRuleMap& rule)
{
    std::string text;
    for (const auto& [name, value] : rule)
        text += (name + ": " + value.value + (value.important ? " !important" : "") + "; ").toStdString();
    return text;
}

// Controls -> rule, one case per rule of writing.
TEST(CssEditorPages, CommittingWritesTheValuesTheControlsHold)
{
    // CommitPage treats a missing key like an empty control. In "empty erases" the form says
    // nothing about color, yet color disappears together with font-size, because both belong to
    // the same page. An existing declaration passes its important flag on to the new value, while
    // a newly added one starts without it. A unit is appended only to a number, so "larger" with
    // unit "pt" stays "larger".
    const struct {
        const char* name;
        int page;
        const char* before;
        CssForm form;
        const char* after;
    } cases[] = {
        {"number and unit", Font, "", {{"font-size", "12"}, {"font-size/unit", "pt"}}, "font-size: 12pt; "},
        {"keyword ignores the unit", Font, "", {{"font-size", "larger"}, {"font-size/unit", "pt"}}, "font-size: larger; "},
        {"empty erases", Font, "color: red; font-size: 3px", {{"font-size", ""}}, ""},
        {"important kept", Font, "color: red !important", {{"color", "blue"}}, "color: blue !important; "},
        {"new is not important", Font, "", {{"color", "blue"}}, "color: blue; "},
        {"decoration words", Font, "", {{"text-decoration/underline", "1"}, {"text-decoration/blink", "1"}},
         "text-decoration: underline blink; "},
        {"one side is all sides", Border, "", {{"border-style/top", "solid"}}, "border-style: solid; "},
        {"four sides", Box, "", {{"padding/top", "1"}, {"padding/top/unit", "px"}, {"padding/right", "2px"},
                                 {"padding/bottom", "3"}, {"padding/bottom/unit", "px"}, {"padding/left", "4px"}},
         "padding: 1px 2px 3px 4px; "},
        {"some sides", Box, "", {{"margin/top", "1px"}, {"margin/left", "auto"}}, "margin-left: auto; margin-top: 1px; "},
        {"shorthand replaces sides", Box, "margin-top: 9px",
         {{"margin/same", "1"}, {"margin/top", "0"}, {"margin/top/unit", ""}}, "margin: 0; "},
        {"sides stay sides", Border, "border-top-color: red",
         {{"border-color/top", "red"}, {"border-color/right", "red"}, {"border-color/bottom", "red"},
          {"border-color/left", "blue"}},
         "border-bottom-color: red; border-left-color: blue; border-right-color: red; border-top-color: red; "},
        {"picture path doubled and quoted", Background, "", {{"background-image", "url(C:\\p\\a.gif)"}},
         "background-image: \"url(C:\\\\p\\\\a.gif)\"; "},
        {"doubled path kept", Background, "", {{"background-image", "url(C:\\\\p\\\\a.gif)"}},
         "background-image: \"url(C:\\\\p\\\\a.gif)\"; "},
        {"position x and y", Background, "", {{"background-position/x", "center"}, {"background-position/y", "top"}},
         "background-position: center top; "},
        {"clip fills empty sides with auto", Layout, "", {{"clip/top", "5"}, {"clip/top/unit", "px"}},
         "clip: rect(5px, auto, auto, auto); "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule's earlier content also decides how sides are written. With margin-top present
        // and "Same for all" set, the single margin: 0 replaces it; with border-top-color present,
        // the four colours stay four side properties. In an empty rule, four padding sides become
        // one shorthand, but margin/top and margin/left alone become two side properties.
        CSSRuleMap rule = Rule(c.before);
        // Committing a picture doubles single backslashes and adds quotes. A path whose
        // backslashes are already doubled is left as it is, so committing again does not double
        // them once more.
        CommitPage(PageOf(c.page), c.form, rule);
        // Listing follows the map, so margin-left comes before margin-top whatever order the
        // controls were written in.
        EXPECT_EQ(Listing(rule), c.after);
    }
}

TEST(CssEditorPages, APictureValueLoadsWithoutQuotesAndCommitsTheSame)
{
    CSSRuleMap rule;
    // The stored text has quotes and doubled backslashes; the C++ escapes double those again.
    rule["background-image"] = {"\"url(C:\\\\p\\\\a.gif)\"", false};
    CssForm form;
    LoadPage(PageOf(Background), rule, form);
    // Only the quotes go when the value is loaded. The backslashes stay doubled in the control,
    // and the commit has to recognise that.
    EXPECT_EQ(form.value("background-image"), "url(C:\\\\p\\\\a.gif)");
    CSSRuleMap again;
    // The target rule is empty, so the value can come only from the form and not from a
    // declaration left untouched.
    CommitPage(PageOf(Background), form, again);
    EXPECT_EQ(again.at("background-image").value, rule.at("background-image").value);
}

TEST(CssEditorPages, DescriptionListsTheDeclarationsOfAllPages)
{
    // Declarations come in control order: font-size stands before color here, although a rule map
    // would list color first. Four equal sides shrink to one value, but 1px 2px 1px 2px is written
    // in full and not shortened to two values. A partly filled margin gives side properties, top
    // before left.
    const struct {
        CssForm form;
        const char* text;
    } cases[] = {
        {{{"clip/top", "5px"}}, "clip: rect(5px, auto, auto, auto); "},
        {{{"font-size", "12"}, {"font-size/unit", "pt"}, {"color", "#FF0000"}}, "font-size: 12pt; color: #FF0000; "},
        {{{"border-style/same", "1"}, {"border-style/top", "dotted"}}, "border-style: dotted; "},
        {{{"padding/top", "1px"}, {"padding/right", "1px"}, {"padding/bottom", "1px"}, {"padding/left", "1px"}},
         "padding: 1px; "},
        {{{"padding/top", "1px"}, {"padding/right", "2px"}, {"padding/bottom", "1px"}, {"padding/left", "2px"}},
         "padding: 1px 2px 1px 2px; "},
        {{{"margin/top", "1px"}, {"margin/left", "3px"}}, "margin-top: 1px; margin-left: 3px; "},
        {{{"text-decoration/underline", "1"}, {"text-decoration/overline", "1"}}, "text-decoration: underline overline; "},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(c.form), QString::fromUtf8(c.text));
}

TEST(CssEditorPages, PreviewStylesTheSampleWithTheDeclarations)
{
    // The whole string is compared, so even the blanks around "=" and ":" in the wrapper count.
    EXPECT_EQ(CssPreviewHtml(QStringLiteral("color: red; "), QStringLiteral("AaBbCcDd")),
              QStringLiteral("<body style = \"text-align :center; margin-top: 0px; margin-bottom: 0px;\">"
                             "<p style = \"color: red; \">AaBbCcDd</p></body>"));
    // A quote in a value cannot end the attribute.
    EXPECT_TRUE(CssPreviewHtml(QStringLiteral("background-image: \"url(a)\"; "), QStringLiteral("x"))
                    .contains(QStringLiteral("background-image: &quot;url(a)&quot;; \">x<")));
}

} // namespace
