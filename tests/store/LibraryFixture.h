#pragma once

#include "store/Statement.h"
#include "store/Transaction.h"
#include "tests/store/CatalogueFixture.h"

// A small library: library 5 (Arabic, named in Arabic and English) holds
// books 1-6, library 7 (English) holds book 3.
//  - group 10 (Arabic; titled in Arabic and Farsi): book 1 (vol 1, Arabic
//    info only) and book 2 (vol 2, Arabic and English info);
//  - group 20 (Arabic; titled only in Farsi and Turkish): book 5;
//  - group 30 (Arabic; titled in Arabic and Farsi): book 6;
//  - ungrouped: book 3 (English) and book 4 (Arabic with Farsi info), both vol 1.
// Book 1 has items 0-3 in Data/XML/1.xml (followed by its footnotes part),
// pages 1-5, sections 1-2, a contents tree and footnotes 1-6.
class LibraryFixture : public CatalogueFixture {
protected:
    static constexpr int kArabic = 1, kEnglish = 9, kTurkish = 31, kFarsi = 41;

    static const QList<QByteArray>& Items()
    {
        static const QList<QByteArray> items = {
            "<p id=\"100\">alef</p>\n", "<p id=\"101\">\xD8\xA8\xD8\xA7\xD8\xA1</p>\n",
            "<p id=\"102\">jim</p>\n", "<p id=\"103\">dal</p>\n"};
        return items;
    }

    static QByteArray FootnotesPart() { return "<footnotes><f id=\"200\">one</f></footnotes>\n</book>\n"; }

    void SetUp() override
    {
        CatalogueFixture::SetUp();
        Transaction transaction(Database::Instance());
        ASSERT_TRUE(transaction.Begin());
        Sql("INSERT INTO Bks_Libraries VALUES (5, 0, 1), (7, 0, 9);"
            "INSERT INTO Bks_LibrariesInformation VALUES (5, 1, 'Lib-ar', ''), (5, 9, 'Lib-en', ''), (7, 9, 'Seven', '');"
            "INSERT INTO Bks_LibrariesBooks VALUES (5, 1), (5, 2), (5, 3), (5, 4), (5, 5), (5, 6), (7, 3);"
            "INSERT INTO Bks_BookGroups VALUES (10, 1, 2), (20, 1, 1), (30, 1, 1);"
            "INSERT INTO Bks_BookGroupsInfo VALUES (10, 1, 'G10', 'G10-ar'), (10, 41, 'G10', 'G10-fa'),"
            "  (20, 41, 'G20', 'G20-fa'), (20, 31, 'G20', 'G20-tr'), (30, 41, 'G30', 'G30-fa'), (30, 1, 'G30', 'G30-ar');"
            "INSERT INTO Bks_Books VALUES"
            "  (1, 10, 1, 300, 1, 1, 2, 3, '1420', 'res', 'pic.png', '', 'p { color: red }'),"
            "  (2, 10, 2, 310, 1, 1, 2, 3, '1421', '', '', '', ''),"
            "  (3, 0, 1, 50, 9, 1, 0, 0, '', '', '', '', ''),"
            "  (4, 0, 1, 60, 1, 1, 0, 0, '', '', '', '', ''),"
            "  (5, 20, 1, 70, 1, 1, 0, 0, '', '', '', '', ''),"
            "  (6, 30, 1, 80, 1, 1, 0, 0, '', '', '', '', '');"
            "INSERT INTO Bks_BooksInformation VALUES"
            "  (1, 1, 'Kitab', 'Kitab-ar', 'Dar', 'Beirut'),"
            "  (2, 1, 'B2', 'B2-ar', '', ''), (2, 9, 'B2', 'B2-en', 'Press', 'London'),"
            "  (3, 9, 'B3', 'B3-en', '', ''),"
            "  (4, 41, 'B4', 'B4-fa', '', ''), (4, 1, 'B4', 'B4-ar', '', ''),"
            "  (5, 1, 'B5', 'B5-ar', '', ''), (6, 1, 'B6', 'B6-ar', '', '');"
            "INSERT INTO Bks_BooksPages VALUES (1, 1, '1', 0), (1, 2, 'ii', 1), (1, 3, 'II', 2), (1, 4, 'ii', 3), (1, 5, 'it''s', 3);"
            "INSERT INTO Bks_BooksSections VALUES (1, 1, 1, 'First', 's1 {}', 2), (1, 2, 3, 'Second', '', 0);"
            "INSERT INTO Bks_BooksTOC VALUES (1, 0, 'Root', -1, 1, 2, 0), (1, 1, 'Chapter A', 0, 2, 1, 1),"
            "  (1, 2, 'Section A.1', 1, 3, 0, 1), (1, 3, 'Chapter B', 0, 2, 0, 3);"
            "INSERT INTO Bks_FootnotesItems VALUES (1, 1, 200, '1', 500, 'fn1', NULL), (1, 2, 201, '2', 510, 'fn2', NULL),"
            "  (1, 3, 202, '3', 520, 'fn3', NULL), (1, 4, 203, '4', 530, 'fn4', NULL), (1, 5, 204, '5', 540, 'fn5', NULL), (1, 6, 205, '6', 550, 'fn6', NULL);"
            "INSERT INTO Bks_FootnotesPages VALUES (1, 1, 1), (1, 2, 3), (1, 4, 5);"
            "INSERT INTO Bks_Creators VALUES (69, 'Later', '', ''), (70, 'Author', '', ''), (71, 'Other', '', ''), (72, 'Translator', '', '');"
            "INSERT INTO Bks_BooksCreators VALUES (1, 71, 1, 0), (1, 70, 1, 1), (1, 69, 1, 1), (1, 72, 2, 1), (1, 99, 3, 1);");
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<book>\n";
        for (int i = 0; i < Items().size(); ++i) {
            Statement insert(Database::Instance(), QStringLiteral("INSERT INTO Bks_BooksItems VALUES (1, ?, 1, ?, ?, ?, NULL)"),
                             {int64_t(i), int64_t(xml.size()), int64_t(100 + i), QString::fromUtf8(Items()[i]).trimmed()});
            ASSERT_EQ(insert.Execute(), 101);
            xml += Items()[i];
        }
        ASSERT_TRUE(transaction.Commit());
        xml += FootnotesPart();
        WriteFile(DataPaths::XmlFolder() + "1.xml", xml);
        // The caches are read when the catalogue opens.
        CloseCatalogue();
        ASSERT_EQ(OpenCatalogue(), 0);
    }
};
