/*
 * Checks which model LoadCSS builds from a CSS text, including how it recovers from errors and
 * what it prints. Most tests pass a text through Load and compare the result of Dump, a
 * one-line-per-key picture of the model, with the expected string. The snippet table covers the
 * grammar case by case, and the separate tests cover illegal bytes, the length argument, repeated
 * loads into one model, and large inputs. Since Dump follows the model's key order, the expected
 * texts depend on the selector ordering as well.
 */
#include "styles/CssReader.h"
#include "styles/CssWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A compact, explicit picture of a model: one line per key, the key's simple
// selectors subject first joined by " < ", each as element, "#id", ".class",
// ":pcN", "::peN"; then the properties as name=value, " !" when important.
std::string Dump(const CSSModel& model)
{
    std::string out;
    for (const auto& [selector, rules] : model) {
        if (!out.empty())
            out += '\n';
        // A key holds the subject first, so "div p" is stored as p, then div, and printed as "p <
        // div".
        for (size_t i = 0; i < selector.size(); ++i) {
            const CSSSimpleSelector& s = selector[i];
            if (i > 0)
                out += " < ";
            out += s.element.toStdString();
            if (!s.id.isEmpty())
                out += "#" + s.id.toStdString();
            if (!s.cls.isEmpty())
                out += "." + s.cls.toStdString();
            // By the snippets below, pseudo-classes 1, 2 and 3 are :link, :visited and :active,
            // and pseudo-elements 1 and 2 are :first-letter and :first-line. 0 means none and is
            // not printed.
            if (s.pseudoClass)
                out += ":pc" + std::to_string(s.pseudoClass);
            if (s.pseudoElement)
                out += "::pe" + std::to_string(s.pseudoElement);
        }
        out += " {";
        bool first = true;
        for (const auto& [name, value] : rules) {
            out += first ? "" : "; ";
            first = false;
            out += name.toStdString() + "=" + value.value.toStdString() + (value.important ? " !" : "");
        }
        out += "}";
    }
    return out;
}

CSSModel Load(const std::string& text)
{
    CSSModel model;
    // LoadCSS returns true for broken texts too, even when nothing was merged, so true does not
    // mean the text was free of errors.
    EXPECT_TRUE(LoadCSS(text.data(), static_cast<int>(text.size()), model));
    return model;
}

struct SnippetCase {
    const char* name;
    std::string text;
    std::string model;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SnippetCase& c, std::ostream* os) { *os << c.name; }

// Expected rules stand in model order, so h2 comes before h1. Some results differ from a browser.
// A later plain declaration replaces an earlier important one: red, then blue !important, then
// green leaves plain green. An unterminated rule at the end loses the whole text, including the
// complete rule q before it. An @import after a rule takes the following rule q with it, and
// reading resumes at r. In "12pxx" the unit is not followed by a boundary, so it splits into the
// two terms 12 and pxx.
const SnippetCase kSnippets[] = {
    {"names lower-cased, property as written", "P.Note:Link { COLOR: Red }", "p.note:pc1 {COLOR=Red}"},
    {"selector list gives one key each", "h1, h2 { color: red }", "h2 {color=red}\nh1 {color=red}"},
    {"descendant key holds the subject first", "div p { x: y }", "p < div {x=y}"},
    {"last declaration wins with its flag", "a { color: red; color: blue !important; color: green }",
     "a {color=green}"},
    {"important flag, blanks allowed after !", "a { color: red ! important; b: c!IMPORTANT }",
     "a {b=c !; color=red !}"},
    {"unary minus joins its value", "x { margin: 0 -1px; padding: - 1px }", "x {margin=0 -1px; padding=-1px}"},
    {"comma operator loses its blanks", "x { font-family: Arial , serif }", "x {font-family=Arial,serif}"},
    {"juxtaposed terms get one blank",
     "p { font-family: Palatino Linotype, Times New Roman; border: none  none; font: 12pt/14pt serif }",
     "p {border=none none; font=12pt/14pt serif; font-family=Palatino Linotype,Times New Roman}"},
    {"strings keep quotes, colours keep #", "p { content: 'a b' \"c\"; color: #fff; bg: white#ABC }",
     "p {bg=white #ABC; color=#fff; content='a b' \"c\"}"},
    {"numbers, units and functions", "p { a: 50%; b: 1.5em; c: .5ex; d: 3mm; e: rgb( 1, 2% ,3 ); f: url( x.png ); g: url(\"y z\") }",
     "p {a=50%; b=1.5em; c=.5ex; d=3mm; e=rgb( 1, 2% ,3 ); f=url( x.png ); g=url(\"y z\")}"},
    {"a unit needs a boundary", "p { a: 12px-; b: 12pxx }", "p {a=12 px-; b=12 pxx}"},
    {"rule without selector is dropped", "{ color: red } p { a: b }", "p {a=b}"},
    {"declaration without value is dropped", "p { color }", "p {}"},
    {"unterminated rule merges nothing", "q { a: b } p { color: red", ""},
    {"import is ignored", "@import url(a.css); p {}", "p {}"},
    {"imports and comment tokens before rules",
     "<!-- @import 'a.css'; --> @IMPORT \"b\"; // p { a: b } /* q { c: d } */ <!-- r {} -->",
     "r {}\np {a=b}"},
    {"import after a rule is a syntax error", "p { a: b } @import 'x'; q { c: d } r { e: f }",
     "r {e=f}\np {a=b}"},
    {"rules with one selector merge", "p { a: 1 } P { b: 2; a: 3 }", "p {a=3; b=2}"},
    {"properties in case-sensitive byte order", "p { b: 1; B: 2; a: 3 }", "p {B=2; a=3; b=1}"},
    {"broken selector leaves the others", "p + q, h1 { a: b }", "h1 {a=b}"},
    {"broken declarations are dropped", "p { color: red; width: ; height: 2px; x: 1 2 {; y: z }",
     "p {color=red; height=2px; x=1 2; y=z}"},
    {"broken expression tail is dropped", "p { color: red :active; x: y }", "p {color=red; x=y}"},
    {"pseudo-element on the subject", "p:first-line { a: b } a:Visited:First-Letter {}",
     "p::pe2 {a=b}\na:pc2::pe1 {}"},
    {"solitary pseudo-element is one more simple selector", "p :first-letter { a: b }", "::pe1 < p {a=b}"},
    {"solitary selectors", "#Main.X:visited {} .Ayah {} :active {} :first-line {} #i:link {}",
     "::pe2 {}\n:pc3 {}\n.ayah {}\n#i:pc1 {}\n#main.x:pc2 {}"},
    {"element with id and class", "DIV#Top.Box:active p { a: b }", "p < div#top.box:pc3 {a=b}"},
    {"two classes on one element are an error", "p.a.b, i { a: b }", "i {a=b}"},
    {"escapes stay as written", "p\\:x { a: b\\!c }", "p\\:x {a=b\\!c}"},
    {"UTF-8 names survive, only ASCII is lower-cased", "p.\xD8\xA2YA { F\xC3\x96: '\xD8\xA8' }",
     "p.\xD8\xA2ya {F\xC3\x96='\xD8\xA8'}"},
    {"text ending inside a comment", "p { a: b } /* open", "p {a=b}"},
    {"empty text", "", ""},
};

class CssSnippet : public testing::TestWithParam<SnippetCase> {};

TEST_P(CssSnippet, GivesModel)
{
    // The capture has to be ended before the checks, and only one can be active at a time. It
    // surrounds just the load, so that parser messages are the only output compared.
    testing::internal::CaptureStderr();
    const CSSModel model = Load(GetParam().text);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Dump(model), GetParam().model);
    EXPECT_EQ(messages, "") << "a well-formed or recovered text prints nothing";
}

INSTANTIATE_TEST_SUITE_P(Snippets, CssSnippet, testing::ValuesIn(kSnippets),
                         [](const testing::TestParamInfo<SnippetCase>& info) {
                             // The test name holds the position in the table, so inserting a
                             // snippet renames the tests after it.
                             return "Case" + std::to_string(info.index);
                         });

TEST(LoadCss, IllegalBytesAreReportedAndSkipped)
{
    const char raw[] = "p { a: b @ c; d: e_f }\x01\0q { g: h }";
    // The explicit length keeps the zero byte inside the text and drops only the literal's own
    // terminator; building the string from the pointer alone would stop at the zero byte.
    const std::string text(raw, sizeof raw - 1);
    testing::internal::CaptureStderr();
    const CSSModel model = Load(text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Illegal character (64)\nIllegal character (95)\nIllegal character (1)\nIllegal character (0)\n");
    // A skipped byte still separates what stands on either side: e_f becomes the two terms "e f",
    // not "ef".
    EXPECT_EQ(Dump(model), "q {g=h}\np {a=b c; d=e f}");
}

TEST(LoadCss, ReadsExactlyTheGivenLength)
{
    const char text[] = {'p', '{', 'a', ':', 'b', '}', 'q', '{', 'c', ':', 'd', '}'};
    CSSModel model;
    // The array has no terminator, and its first 6 bytes are exactly p{a:b}. Reading further would
    // add the rule q.
    LoadCSS(text, 6, model);
    EXPECT_EQ(Dump(model), "p {a=b}");
    // A null text of length 0 and a negative length both leave the model as it was.
    LoadCSS(nullptr, 0, model);
    LoadCSS(text, -5, model);
    EXPECT_EQ(Dump(model), "p {a=b}");
}

TEST(LoadCss, MergesIntoTheGivenModelAndStartsEachTextAfresh)
{
    // The first text ends inside a comment. If that scanner state were kept, the second text would
    // be swallowed as comment.
    CSSModel model = Load("p { a: 1; b: 2 } /* unterminated");
    const std::string second = "p { b: 3 !important } q { c: d }";
    LoadCSS(second.data(), static_cast<int>(second.size()), model);
    // Property b is replaced together with its flag, while a from the first load stays.
    EXPECT_EQ(Dump(model), "q {c=d}\np {a=1; b=3 !}");
}

TEST(LoadCss, DeepSelectorsGrowTheStackUpToItsLimit)
{
    // The parser stack has to hold the 600 simple selectors before the rule is complete.
    std::string deep;
    for (int i = 0; i < 600; ++i)
        deep += "d ";
    const CSSModel model = Load("p { a: b } " + deep + "{ x: y }");
    ASSERT_EQ(model.size(), 2u);
    // The deep key is last because its subject d sorts after p, element names being in descending
    // order.
    EXPECT_EQ(model.rbegin()->first.size(), 600u);

    std::string tooDeep;
    for (int i = 0; i < 12000; ++i)
        tooDeep += "d ";
    // Beyond the stack limit parsing is abandoned, and even the complete rule p at the start is
    // not merged.
    EXPECT_EQ(Dump(Load("p { a: b } " + tooDeep + "{ x: y }")), "");
}

TEST(LoadCss, LongValuesAndManyRules)
{
    std::string value;
    std::string sheet;
    for (int i = 0; i < 3000; ++i) {
        // No blanks follow the commas, because the reader removes them and the result is compared
        // with this very string.
        value += "w" + std::to_string(i) + ",";
        // The class names are distinct, so no rules merge and the count must equal the number of
        // rules.
        sheet += ".c" + std::to_string(i) + " { a: b }\n";
    }
    value += "end";
    const CSSModel model = Load("p { font-family: " + value + " }");
    ASSERT_EQ(model.size(), 1u);
    EXPECT_EQ(model.begin()->second.at("font-family").value.toStdString(), value);
    EXPECT_EQ(Load(sheet).size(), 3000u);
}

} // namespace
