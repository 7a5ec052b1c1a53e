/*
 * Checks the text WriteCSS produces and the order of the selectors that determines it. Models are
 * either built by hand with Simple or read by LoadCSS, then written and compared with the exact
 * layout. The ordering tests compare selectors directly with operator<, since the writer lists
 * rules in model order. The round trip joins both halves: a written sheet must load into an equal
 * model and be written the same way again.
 */
#include "styles/CssReader.h"
#include "styles/CssWriter.h"

#include <gtest/gtest.h>

namespace {

CSSSimpleSelector Simple(const char* element, const char* id = "", const char* cls = "", int pseudoClass = 0,
                         int pseudoElement = 0)
{
    // An empty text or a 0 means that the part is absent.
    return {element, id, cls, pseudoClass, pseudoElement};
}

CSSModel Load(const QByteArray& text)
{
    CSSModel model;
    LoadCSS(text.constData(), static_cast<int>(text.size()), model);
    return model;
}

TEST(WriteCss, Layout)
{
    CSSModel empty;
    // Indexing alone creates the key with an empty rule. Such a rule is written with the
    // indentation standing before the closing brace.
    empty[{Simple("p")}];
    EXPECT_EQ(WriteCSS(empty), "p\n{\n  }\n");

    CSSModel heading;
    heading[{Simple("", "", "vesk-h1")}] = {{"color", {"#FF0000", false}}, {"font-size", {"28px", false}}};
    EXPECT_EQ(WriteCSS(heading), ".vesk-h1\n{\n  color: #FF0000;\n  font-size: 28px;\n}\n");

    CSSModel pseudo;
    pseudo[{Simple("a", "top", "x", 2, 1)}] = {{"color", {"red", true}}};
    EXPECT_EQ(WriteCSS(pseudo), "a#top.x:visited:first-letter\n{\n  color: red !important;\n}\n");

    EXPECT_EQ(WriteCSS(CSSModel()), "");
}

TEST(WriteCss, KeysOfSeveralSimpleSelectorsAreWrittenInSourceOrder)
{
    // The second selector has a blank before :first-line, so the pseudo-element is a simple
    // selector of its own. Written without the blank it would attach to p and load as a different
    // key.
    const CSSModel model = Load("div.a p { x: y } p :first-line { z: w }");
    EXPECT_EQ(WriteCSS(model), "div.a p\n{\n  x: y;\n}\np :first-line\n{\n  z: w;\n}\n");
}

TEST(WriteCss, ModelOrder)
{
    CSSModel model;
    for (const char* name : {"#x", ".ayah", "body", "p", ".quran", "p.note", "div p", "p:link", "a"}) {
        const QByteArray text = QByteArray(name) + " {}";
        LoadCSS(text.constData(), static_cast<int>(text.size()), model);
    }
    // Replacing the empty bodies with commas leaves just the order. Keys whose subject has one
    // part come first: element names descending, with div p right after its prefix p, then those
    // without an element, where .ayah and .quran precede #x because an empty id sorts first.
    // p:link and p.note have two parts and follow.
    EXPECT_EQ(WriteCSS(model).replace("\n{\n  }\n", ","), "p,div p,body,a,.ayah,.quran,#x,p:link,p.note,");
}

struct OrderCase {
    const char* name;
    CSSSimpleSelector before;
    CSSSimpleSelector after;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// The number of parts present counts first, so z precedes a.b. Then element, id, class and pseudo
// parts are compared in turn: in "id prefix first" x beats xy before the classes c and a are
// looked at. Elements sort descending and by unsigned byte, which puts the byte D8 before z and an
// empty element last.
const OrderCase kOrder[] = {
    {"lighter first", Simple("z"), Simple("a", "", "b")},
    {"pseudo parts weigh too", Simple("", "", "", 0, 2), Simple("", "", "", 1, 1)},
    {"element names descending", Simple("p"), Simple("body")},
    {"a name before its prefix", Simple("pa"), Simple("p")},
    {"empty element last", Simple("a"), Simple("", "x")},
    {"non-ASCII bytes are high", Simple("\xD8\xA2"), Simple("z")},
    {"id ascending, empty first", Simple("", "", "x"), Simple("", "x")},
    {"id prefix first", Simple("", "x", "c"), Simple("", "xy", "a")},
    {"class ascending", Simple("p", "", "a"), Simple("p", "", "b")},
    {"pseudo-class ascending", Simple("p", "", "", 1), Simple("p", "", "", 3)},
    {"pseudo-element ascending", Simple("p", "", "", 0, 1), Simple("p", "", "", 0, 2)},
};

class SelectorOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(SelectorOrder, Holds)
{
    const OrderCase& c = GetParam();
    EXPECT_TRUE(c.before < c.after);
    // The reverse and self comparisons matter because the model relies on a strict order to find
    // keys and to keep them unique.
    EXPECT_FALSE(c.after < c.before);
    EXPECT_FALSE(c.before < c.before);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SelectorOrder, testing::ValuesIn(kOrder),
                         [](const testing::TestParamInfo<OrderCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(SelectorOrder, ShorterSelectorFirstWhenPrefix)
{
    const CSSSelector shortKey{Simple("p")};
    const CSSSelector longKey{Simple("p"), Simple("div")};
    EXPECT_TRUE(shortKey < longKey);
    EXPECT_FALSE(longKey < shortKey);
}

TEST(WriteCss, RoundTrip)
{
    const QByteArray sheet =
        "p { font-family: Palatino Linotype, Times New Roman; font-size: 18pt; line-height: 150% }\n"
        "body { direction: rtl; margin: 0 -1px 2em .5ex }\n"
        ".ayah { color: #006400 !important; font: bold 12pt/14pt 'Amiri Quran', serif }\n"
        ".hadith:first-line { background: url( a.png ) rgb(1, 2%, 3) }\n"
        "#X.Y:active, div p :first-letter, :link { content: \"\\\" q\" }\n"
        ".\xD8\xA2 { x: \xD8\xA8 -\xD8\xA9 }\n";
    const CSSModel model = Load(sheet);
    // The seven-part count would be wrong for the comma list: it alone gives three keys, so the
    // six rules make eight.
    ASSERT_EQ(model.size(), 8u);
    const QByteArray written = WriteCSS(model);
    // Equal models show that nothing was lost in writing; the next check adds that the written
    // text is already in its final form.
    EXPECT_EQ(Load(written), model);
    EXPECT_EQ(WriteCSS(Load(written)), written);
}

} // namespace
