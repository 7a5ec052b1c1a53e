/*
 * Tests the logic behind a book report grid and behind collections of books, from row filtering to
 * the XML written for a collection. The first tests need no catalogue: they pass plain values to
 * the filter, to the functions that store a grid's columns, grouping and sorting as text, and to
 * the choice of a book source. The tests on CollectionCatalogueTest read books from the database
 * that LibraryFixture sets up, with rows added for GUIDs and one awkward title. The last of them
 * feeds the XML that CollectionLibraryXml writes back through CCLibraryTreeSource, so writer and
 * reader are held to each other.
 */
#include "search/CollectionBooks.h"
#include "search/CollectionLibraryXml.h"
#include "app/core/LibraryNodeBook.h"
#include "search/ReportGridLayout.h"
#include "search/ReportRowFilter.h"
#include "store/CCLibraryTreeSource.h"
#include "tests/store/LibraryFixture.h"

namespace {

TEST(ReportRowFilter, FoldedTextMustOccurInAVisibleCell)
{
    const QStringList cells = {QStringLiteral("Sahih al-Bukhari"), QStringLiteral("300"),
                               QStringLiteral("\u0643\u0650\u062A\u0627\u0628")}; // kitab with a kasra
    // A match may lie anywhere inside a cell, so "30" finds "300". Only marks are folded away, not
    // letters: the last case drops the alef U+0627 from the third cell's word and must not match.
    struct Case {
        const char* filter;
        bool shown;
    } cases[] = {
        {"", true},
        {"bukhari", true},
        {"BUKHARI", true},          // case does not matter
        {"Sahih al", true},
        {"30", true},
        {"muslim", false},
        {"\u0643\u062A\u0627\u0628", true},        // harakat are ignored on both sides
        {"\u0643\u064E\u062A\u0627\u0628", true},
        {"\u0643\u062A\u0628", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // Each case gets its own filter because answers are kept by row. With a shared one,
        // "BUKHARI" folds to the same text as "bukhari" and would only return the answer kept for
        // row 1.
        ReportRowFilter filter;
        filter.SetText(QString::fromUtf8(c.filter));
        EXPECT_EQ(filter.Accepts(1, cells), c.shown);
    }
}

// Answers are kept by row number alone, so a caller whose cells change must call Forget. The test
// passes cells that contradict the kept answer to tell a kept result from a fresh one.
TEST(ReportRowFilter, KeepsAnswersUntilTheTextChanges)
{
    ReportRowFilter filter;
    filter.SetText(QStringLiteral("abc"));
    EXPECT_FALSE(filter.Accepts(7, {QStringLiteral("xyz")}));
    // The kept answer stands for the same row, whatever cells are passed now ...
    EXPECT_FALSE(filter.Accepts(7, {QStringLiteral("abc")}));
    // ... also when the new text folds to the same filter ...
    filter.SetText(QStringLiteral("ABC"));
    // A fresh comparison would find "abc" and give true, so false shows that the answer from the
    // first call is still in use.
    EXPECT_FALSE(filter.Accepts(7, {QStringLiteral("abc")}));
    // ... and is dropped when the filter changes or the cells are forgotten.
    filter.SetText(QStringLiteral("ab"));
    EXPECT_TRUE(filter.Accepts(7, {QStringLiteral("abc")}));
    EXPECT_TRUE(filter.Accepts(8, {QStringLiteral("abc")}));
    // Without this call row 7 would still give the true kept above; after it "xyz" is searched for
    // "ab" and fails.
    filter.Forget();
    EXPECT_FALSE(filter.Accepts(7, {QStringLiteral("xyz")}));
}

TEST(ReportGridLayout, RoundTripsAndRejectsWhatDoesNotFit)
{
    // A column is stored as width, place and hidden flag. The places 1, 0 and 2 use each position
    // once, and the hidden third column may have width 0.
    const std::vector<ReportColumnLayout> columns = {{120, 1, false}, {40, 0, false}, {0, 2, true}};
    const QStringList stored = FormatReportGridLayout(columns);
    EXPECT_EQ(stored, (QStringList{QStringLiteral("120 1 0"), QStringLiteral("40 0 0"), QStringLiteral("0 2 1")}));
    EXPECT_EQ(ParseReportGridLayout(stored, 3), columns);

    struct Case {
        QStringList stored;
        // The number of columns the grid has now. The stored list needs one entry for each, and
        // one bad entry rejects the whole layout.
        int columns;
    } rejected[] = {
        {stored, 4},                                                              // another grid
        {stored, 2},
        {{}, 0},
        {{"10 0 0", "10 0 0"}, 2},                                                // one place twice
        {{"10 0 0", "10 2 0"}, 2},                                                // place out of range
        {{"10 0 0", "10 -1 0"}, 2},
        {{"10 0 1", "10 1 1"}, 2},                                                // nothing shown
        {{"0 0 0", "10 1 0"}, 2},                                                 // a shown column without width
        {{"-5 0 0", "10 1 0"}, 2},
        {{"10 0 2", "10 1 0"}, 2},
        {{"10 0", "10 1 0"}, 2},                                                  // damaged entries
        {{"ten 0 0", "10 1 0"}, 2},
        {{"10 0 0 0", "10 1 0"}, 2},
    };
    for (const Case& c : rejected) {
        SCOPED_TRACE(c.stored.join(QLatin1Char('|')).toStdString());
        EXPECT_FALSE(ParseReportGridLayout(c.stored, c.columns).has_value());
    }
}

TEST(ReportGridLayout, GroupingAndSortingRoundTripAndRejectWhatDoesNotFit)
{
    EXPECT_EQ(FormatReportGridGroups({2, 0}), "2 0");
    EXPECT_EQ(ParseReportGridGroups("2 0", 3), (QList<int>{2, 0}));
    EXPECT_EQ(FormatReportGridSort(3, true), "3 1");
    // Column numbers start at 0, so 3 is accepted only because the grid has four columns; the same
    // column is refused below for a grid of three.
    EXPECT_EQ(ParseReportGridSort("3 1", 4), (ReportGridSort{3, true}));
    EXPECT_EQ(ParseReportGridSort(FormatReportGridSort(0, false), 1), (ReportGridSort{0, false}));
    EXPECT_EQ(FormatReportGridSort(-1, false), "") << "an unsorted grid";

    // Bad grouping text yields an empty list, which means no grouping. Among three columns "3" is
    // out of range, and "1 1" names a column twice.
    for (const char* groups : {"3", "-1", "1 1", "x", "1,2"}) {
        SCOPED_TRACE(groups);
        EXPECT_TRUE(ParseReportGridGroups(groups, 3).isEmpty());
    }
    // The empty text is what an unsorted grid is stored as, so it reads back as no sort order.
    for (const char* sort : {"", "3 0", "-1 0", "1 2", "1", "1 0 0", "a 0"}) {
        SCOPED_TRACE(sort);
        EXPECT_FALSE(ParseReportGridSort(sort, 3).has_value());
    }
}

TEST(CollectionSources, ChosenEntryOrCurrentLibraryOrAllLibraries)
{
    // The three fixed entries come first, so the collections start at index 3. Two names differ
    // only in case to show which one is picked.
    const QStringList entries = FixedCollectionSources() + QStringList{QStringLiteral("Fiqh"), QStringLiteral("fiqh")};
    EXPECT_EQ(entries.mid(0, 3), (QStringList{QStringLiteral("All Libraries"), QStringLiteral("Current Library"),
                                              QStringLiteral("All Open Books")}));
    const auto inLibrary = [](int bookId) { return bookId < 100; };
    struct Case {
        const char* chosen;
        int book;
        // Expected index into entries. "FIQH" matches no name and falls back to the current
        // library, 1. Even a chosen "Current Library" gives way to 0 when the book, such as 500,
        // is outside it.
        int entry;
    } cases[] = {
        {"Fiqh", 0, 3},
        {"fiqh", 0, 4},           // names compare exactly
        {"FIQH", 0, 1},
        {"", 0, 1},
        {"All Open Books", 0, 2},
        {"", 5, 1},               // the book is in the current library
        {"", 500, 0},             // it is not: all libraries
        {"Current Library", 500, 0},
        {"Fiqh", 500, 3},         // a collection stays chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(ChooseCollectionSource(entries, QString::fromUtf8(c.chosen), c.book, inLibrary), c.entry);
    }
}

// A group is entered under its negated number, so group 10 has the row -10 beside the positive
// book numbers. Book 6 and its group get no row, and the XML test relies on that for its empty
// guid attributes.
class CollectionCatalogueTest : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        // Books 1, 2 and 5 and group 10 were imported with GUIDs; book 3's
        // English title needs escaping.
        Sql("INSERT INTO Bks_BooksGuid VALUES (1, 'guid-1', 0), (2, 'guid-2', 0), (5, 'guid-5', 0), (3, 'guid-3', 0),"
            "  (-10, 'group-10', 2);"
            "UPDATE Bks_BooksInformation SET ViewTitle = 'B3 & <co>' WHERE BookId = 3;");
    }
};

TEST_F(CollectionCatalogueTest, BooksReadInTheLanguageWithoutMissingOnes)
{
    // The result keeps the order asked for, and numbers without a book are dropped: 2, 99, 1, 0
    // gives books 2 and 1.
    const std::vector<BookInfo> books = ReadCollectionBooks({2, 99, 1, 0}, kEnglish);
    ASSERT_EQ(books.size(), 2u);
    EXPECT_EQ(books[0].ViewTitle, QStringLiteral("B2-en"));
    EXPECT_EQ(books[1].ViewTitle, QStringLiteral("Kitab-ar")); // only in its own language

    EXPECT_EQ(CollectionBookCells(books[1], 1033),
              (QStringList{QStringLiteral("Kitab-ar"), QStringLiteral("300"), QStringLiteral("1"), QStringLiteral("Author"),
                           QStringLiteral("Translator"), QStringLiteral("Arabic"), QStringLiteral("Lib-en")}));
    BookInfo unnumbered = ReadCollectionBooks({3}, kEnglish).at(0);
    unnumbered.VolumeNo = 0;
    const QStringList cells = CollectionBookCells(unnumbered, 1033);
    EXPECT_EQ(cells[2], QString()); // volume 0 is left empty
    EXPECT_EQ(cells[3], QString()); // no author
    EXPECT_EQ(cells[5], QStringLiteral("English"));
    EXPECT_EQ(cells[6], QStringLiteral("Lib-en, Seven")); // every library that holds it
    // Page count and volume number in the interface's digits (Farsi, Arabic).
    const QStringList farsi = CollectionBookCells(books[1], 1065);
    EXPECT_EQ(farsi[1], QStringLiteral("\u06F3\u06F0\u06F0"));
    EXPECT_EQ(farsi[2], QStringLiteral("\u06F1"));
    // Arabic digits have other code points than the Farsi ones, though 3 and 0 look alike: 300 is
    // U+0663 U+0660 U+0660 here and U+06F3 U+06F0 U+06F0 above.
    EXPECT_EQ(CollectionBookCells(books[1], 1025)[1], QStringLiteral("\u0663\u0660\u0660"));
}

TEST_F(CollectionCatalogueTest, LibraryXmlGroupsBooksAndEscapesTitles)
{
    // Book 99 is no longer in the catalogue; book 6's group has no GUID.
    const QString xml = CollectionLibraryXml(QStringLiteral("Fiqh & more"), {1, 2, 3, 6, 99}, kArabic);
    // Book 3, which has no group, is written ahead of the groups although it was asked for third.
    // The whole text is compared, so line breaks and the space in "guid =" count too.
    EXPECT_EQ(xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                                  "<veskLibrary xmlVersion=\"1.0\" dataVersion=\"1\" title=\"Fiqh &amp; more\" owner=\"\" lang=\"\">\n"
                                  "<books>\n"
                                  "<book guid =\"guid-3\" title=\"B3 &amp; &lt;co&gt;\"/>\n"
                                  "<group guid=\"group-10\" title=\"G10-ar\">\n"
                                  "<book guid =\"guid-1\" title=\"Kitab-ar\"/>\n"
                                  "<book guid =\"guid-2\" title=\"B2-ar\"/>\n"
                                  "</group>\n"
                                  "<group guid=\"\" title=\"G30-ar\">\n"
                                  "<book guid =\"\" title=\"B6-ar\"/>\n"
                                  "</group>\n"
                                  "</books>\n"
                                  "</veskLibrary>"));
}

TEST_F(CollectionCatalogueTest, LibraryXmlLeavesOpenTheirBooks)
{
    CCLibraryTreeSource source;
    source.SetSource(CCLibraryTreeSource::XmlText, CollectionLibraryXml(QStringLiteral("Mine"), {1, 3}, kArabic), 0);
    const auto root = source.GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetTitle(), QStringLiteral("Mine"));
    // The tree puts the group first, while the XML has the loose book ahead of it.
    ASSERT_EQ(root->GetChildCount(), 2); // group 10, then book 3
    const auto loose = root->GetChild(1);
    EXPECT_EQ(loose->GetTitle(), QStringLiteral("B3 & <co>"));
    // The XML holds GUIDs and titles but no book numbers, so the 3 has to be found again through
    // the catalogue.
    EXPECT_EQ(LibraryNodeBookId(loose.get()), 3);
    EXPECT_EQ(LibraryNodeBookId(root->GetChild(0)->GetChild(0).get()), 1);
}

} // namespace
