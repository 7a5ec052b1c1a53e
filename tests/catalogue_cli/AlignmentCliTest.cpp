// The alignment rule over small fixture books, through "vesk book parallel",
// and the reference of "vesk cite" in three interface languages.
#include "tests/support/VeskProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Books pair up only under an equal alignGuid, so kText against kOtherText must be refused, while
// kWork goes into guidGroup and ties volumes together. These strings must stay above kBooks, which
// copies them at start-up: objects of one file are initialised in the order they are written.
const QString kText = QStringLiteral("{5A1E0004-0000-4000-8000-0000000000AA}");
const QString kOtherText = QStringLiteral("{5A1E0004-0000-4000-8000-0000000000BB}");
const QString kWork = QStringLiteral("{5A1E0002-0000-4000-8000-0000000000CC}");

// Describes one book to generate. An empty alignGuid or groupGuid leaves its attribute out of the
// XML, so the defaults let a plain book stop after its ids. The position in ids is the item
// number, counted from 0, and the value is the item's id; the tests rest on the two being
// different.
struct FixtureBook {
    const char* name;
    QString alignGuid;
    QList<int> ids;
    QString groupGuid = {};
    int volume = 0;
};

// A book file of one section and page whose items carry the given ids.
QByteArray BookXml(int number, const FixtureBook& book)
{
    // The number is padded to two digits so that the last GUID group keeps its twelve: book 3 ends
    // in 000000000103. That holds up to 99 books, each with a GUID of its own.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<veskBook>\n  <book guid=\"{5A1E0001-0000-4000-8000-0000000001%1}\"")
                      .arg(number, 2, 10, QLatin1Char('0'));
    if (!book.alignGuid.isEmpty())
        xml += QStringLiteral(" alignGuid=\"%1\"").arg(book.alignGuid);
    // The volume is written only together with a group, so the default 0 never reaches a file.
    if (!book.groupGuid.isEmpty())
        xml += QStringLiteral(" guidGroup=\"%1\" volume=\"%2\"").arg(book.groupGuid).arg(book.volume);
    xml += QStringLiteral(" lang=\"EN\" docType=\"Book\" title=\"%1\" viewTitle=\"%1\"/>\n  <sections>\n"
                          "    <section type=\"body\" title=\"s\">\n      <page number=\"1\"/>\n")
               .arg(QString::fromLatin1(book.name));
    // The first arg() replaces both %1 marks with the id, the second puts the name into %2: id 3
    // of "Missing" reads "Missing 3".
    for (int id : book.ids)
        xml += QStringLiteral("      <p id=\"%1\">%2 %1</p>\n").arg(id).arg(QString::fromLatin1(book.name));
    xml += QStringLiteral("    </section>\n  </sections>\n</veskBook>\n");
    return xml.toUtf8();
}

// The fixture library; books get BookIds 1, 2, ... in this order.
const FixtureBook kBooks[] = {
    {"Main", kText, {1, 2, 3, 4}},            // 1
    {"Equal", kText, {1, 2, 3, 4}},           // 2
    {"Missing", kText, {1, 3, 4}},            // 3: no item with id 2
    {"Volume1", kText, {1, 2}, kWork, 1},     // 4
    {"Volume2", kText, {3, 4}, kWork, 2},     // 5
    {"Undeclared", QString(), {1, 2, 3, 4}},  // 6
    {"Elsewhere", kOtherText, {1, 2, 3, 4}},  // 7
};

// A library imported once for all tests of a suite from the book files
// Suite::Books writes or names in the library's folder.
template <typename Suite>
class ImportedLibrary : public testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so the slow import is not
    // repeated. The tests share the result and must leave the library as they found it.
    static void SetUpTestSuite()
    {
        s_library = new QTemporaryDir;
        // The order of the returned paths matters: import numbers the books from 1 in that order,
        // and the tests name them by these numbers.
        const QStringList books = Suite::Books(QDir(s_library->path()));
        const VeskRun run = RunVesk(QStringList{QStringLiteral("--data"), s_library->path(), QStringLiteral("import")} + books);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // Deleting the QTemporaryDir also removes its folder, with the book files and the imported
    // library in it.
    static void TearDownTestSuite() { delete s_library; }

    // Puts the shared folder in front of the command's own words; args starts with the command,
    // such as "book" or "cite".
    static VeskRun Run(QStringList args)
    {
        return RunVesk(QStringList{QStringLiteral("--data"), s_library->path()} + args);
    }

    // Each Suite makes its own instance of the template and so its own pointer, which keeps the
    // libraries of Alignment and Citation apart.
    static inline QTemporaryDir* s_library = nullptr;
};

// Writes a book file into the folder; its path.
QString WriteBookFile(const QDir& folder, const QString& name, const QByteArray& xml)
{
    // The file is closed, and its bytes written out, when this object goes at the return, so the
    // import that follows reads a full file. The check is an EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    return file.fileName();
}

// Passes itself to the template, which calls Books() by the type's name without a virtual call;
// Books() therefore has to be static and public.
class Alignment : public ImportedLibrary<Alignment> {
public:
    static QStringList Books(const QDir& folder)
    {
        QStringList paths;
        // Counts along with kBooks, so the GUID number of each file equals the BookId that the
        // import gives it.
        int number = 1;
        for (const FixtureBook& book : kBooks)
            paths << WriteBookFile(folder, QString::fromLatin1(book.name) + QStringLiteral(".xml"), BookXml(number++, book));
        return paths;
    }
};

// Flattens the "aligned" array to words like "5:0", joined by spaces, for comparison with a plain
// string. Output without such an array also gives an empty text, which is why the caller checks
// the exit code first.
QString Partners(const QByteArray& json)
{
    QStringList partners;
    for (const QJsonValue& value : QJsonDocument::fromJson(json).object()[QStringLiteral("aligned")].toArray()) {
        const QJsonObject item = value.toObject();
        partners << QStringLiteral("%1:%2").arg(item[QStringLiteral("book")].toInt()).arg(item[QStringLiteral("item")].toInt());
    }
    return partners.join(u' ');
}

// The command line takes item numbers, but the pairing goes by ids. Main's item 2 has id 3, which
// "Missing" holds as its item 1, hence "3:1"; by position it would have been 2.
TEST_F(Alignment, ItemsPairUpByTheirIdsAcrossTheVolumesOfAWork)
{
    struct Case {
        int book, other, item;
        const char* partners; // book:item of every aligned item
    };
    // When a volume is asked for, its whole work is searched: id 3 is not in Volume1, so the
    // partner of item 2 is "5:0" in Volume2. Asking for book 5 with id 1 leads back to "4:0" in
    // the same way.
    const Case cases[] = {
        {1, 2, 2, "2:2"},          // equal ids
        {1, 3, 1, ""},             // the item has no partner: nothing, not the next item
        {1, 3, 2, "3:1"},          // after the missing item the ids still pair
        {3, 1, 1, "1:2"},
        {1, 4, 2, "5:0"},          // the second volume counts on from the first
        {1, 5, 0, "4:0"},          // any volume names the work
        {5, 1, 1, "1:3"},
        {4, 3, 1, ""},
    };
    for (const Case& c : cases) {
        const VeskRun run = Run({QStringLiteral("book"), QStringLiteral("parallel"), QString::number(c.book),
                                 QString::number(c.other), QString::number(c.item), QStringLiteral("--json")});
        // An item without a partner is still a success: the exit code is 0 and the list is empty.
        // Code 2 is kept for pairs of books that cannot be aligned at all.
        ASSERT_EQ(run.exitCode, 0) << c.book << " " << c.other << " " << run.err.toStdString();
        EXPECT_EQ(Partners(run.out), QString::fromLatin1(c.partners)) << c.book << " " << c.other << " " << c.item;
    }

    // The plain text shows both numberings: item 1, counted from 0, and its id 2, the one that
    // book 3 lacks.
    const VeskRun text = Run({QStringLiteral("book"), QStringLiteral("parallel"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1")});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(text.out), QStringLiteral("book 1 item 1 (id 2)\n  no aligned item in the work of book 3\n"));
}

// These calls must end with code 2, a message on the error stream and nothing on standard output,
// unlike the quiet empty answer for a single item without a partner.
TEST_F(Alignment, BooksWithoutTheSameDeclarationDoNotAlign)
{
    struct Case {
        QStringList args;
        const char* why;
    };
    // Books 4 and 5 declare the same text but also the same group, so they are parts of one work
    // and not two versions of it. Item 4 is the first number past the end, as the four items are 0
    // to 3.
    const Case cases[] = {
        {{QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("0")}, "other book declares nothing"},
        {{QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("0")}, "book declares nothing"},
        {{QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("0")}, "another text"},
        {{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("0")}, "volumes of one work"},
        {{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}, "the book itself"},
        {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}, "item out of range"},
        {{QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("0")}, "no such book"},
        {{QStringLiteral("1"), QStringLiteral("2")}, "no item"},
        {{QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("0")}, "not a number"},
    };
    for (const Case& c : cases) {
        const VeskRun run = Run(QStringList{QStringLiteral("book"), QStringLiteral("parallel")} + c.args);
        EXPECT_EQ(run.exitCode, 2) << c.why;
        EXPECT_TRUE(run.out.isEmpty()) << c.why;
        EXPECT_FALSE(run.err.isEmpty()) << c.why;
    }
}

} // namespace

namespace {

// Keeps its final slash, because file names are appended to it directly.
const QString kSampleBooks = QStringLiteral(VESK_TEST_DATA "/search-sample/books/");

// A chapter named again under the part that begins inside it.
const char kPartsBook[] = R"(<?xml version="1.0" encoding="utf-8"?>
<veskBook>
  <book guid="{5A1E0001-0000-4000-8000-000000000199}" lang="EN" docType="Book" title="Parts" viewTitle="Parts"/>
  <sections>
    <section type="body" title="s">
      <page number="7"/>
      <p id="1"><heading level="1" title="Part 1"/><heading level="2" title="Chapter A">Chapter A</heading></p>
      <p id="2">a one</p>
      <p id="3"><heading level="1" title="Part 2"/><heading level="2" title="Chapter A"/>a two</p>
      <p id="4">a three</p>
      <p id="5"><heading level="2" title="Chapter B">Chapter B</heading></p>
      <p id="6">b one</p>
    </section>
  </sections>
</veskBook>
)";

// The sample excerpt: 1 Arabic, 2 English, 3 and 4 the two Russian
// volumes; 5 the book of parts.
class Citation : public ImportedLibrary<Citation> {
public:
    // The sample books are imported from where they lie; only parts.xml is written to the
    // temporary folder. The BookIds used in the tests follow this order, so a new book belongs at
    // the end.
    static QStringList Books(const QDir& folder)
    {
        QStringList paths;
        for (const char* name : {"quran-ar", "quran-en", "quran-ru-1", "quran-ru-2"})
            paths << kSampleBooks + QString::fromLatin1(name) + QStringLiteral(".xml");
        return paths << WriteBookFile(folder, QStringLiteral("parts.xml"), kPartsBook);
    }
};

// A verse number is the distance from the first heading of its entry. In the book of parts,
// Chapter A starts at item 0 and is named again at item 2, yet items 2 and 3 are cited as 2–3;
// Chapter B starts at item 4, so item 5 is its verse 1.
TEST_F(Citation, NamesTitleEntryVersesAndPageInTheInterfaceLanguage)
{
    struct Case {
        QStringList args;
        const char* ui;
        QString text;
    };
    const QString arabicQuran = QStringLiteral("القرآن الكريم");
    // The interface language changes the comma, the digits and the page word, but not the titles,
    // which come from the book. A range inside one entry has a tight dash, one between two entries
    // a spaced dash, and a page range appears only when the ends lie on different pages.
    const Case cases[] = {
        {{QStringLiteral("1"), QStringLiteral("3")}, "1033", QStringLiteral("— ") + arabicQuran + QStringLiteral(", الفاتحة 3, p. 1")},
        {{QStringLiteral("1"), QStringLiteral("3")}, "1025", QStringLiteral("— ") + arabicQuran + QStringLiteral("، الفاتحة ٣، ص ١")},
        {{QStringLiteral("1"), QStringLiteral("3")}, "1049", QStringLiteral("— ") + arabicQuran + QStringLiteral(", الفاتحة 3, с. 1")},
        // From the surah's heading on: the verses count from 1.
        {{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("--to"), QStringLiteral("5")}, "1033",
         QStringLiteral("— The Quran (English), Al-Faatiha (The Opening) 1–5, p. 1")},
        {{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("--to"), QStringLiteral("5")}, "1025",
         QStringLiteral("— The Quran (English)، Al-Faatiha (The Opening) ١–٥، ص ١")},
        // Across surahs and pages.
        {{QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("--to"), QStringLiteral("10")}, "1049",
         QStringLiteral("— The Quran (English), Al-Faatiha (The Opening) 7 – Al-Ikhlaas (Sincerity) 2, с. 1–604")},
        // The second volume starts with its own item numbers but its verses keep their numbers.
        {{QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("--to"), QStringLiteral("4")}, "1049",
         QStringLiteral("— Коран (русский), том 2, Аль-Ихляс (Очищение веры) 1–4, с. 604")},
        // A chapter named again under a new part counts on from its first heading.
        {{QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("--to"), QStringLiteral("3")}, "1033",
         QStringLiteral("— Parts, Chapter A 2–3, p. 7")},
        {{QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("--to"), QStringLiteral("5")}, "1033",
         QStringLiteral("— Parts, Chapter A 3 – Chapter B 1, p. 7")},
    };
    for (const Case& c : cases) {
        const VeskRun run = Run(QStringList{QStringLiteral("cite")} + c.args + QStringList{QStringLiteral("--ui"), QString::fromLatin1(c.ui)});
        ASSERT_EQ(run.exitCode, 0) << c.args.join(u' ').toStdString() << run.err.toStdString();
        // The added newline is part of the check: the command prints the citation as exactly one
        // line.
        EXPECT_EQ(QString::fromUtf8(run.out), c.text + u'\n') << c.args.join(u' ').toStdString() << " ui " << c.ui;
    }

    // The digits expected here are different characters from those under 1025, though some look
    // alike, so the two texts must not be copied from one another. The JSON text carries no
    // newline at its end.
    const VeskRun json = Run({QStringLiteral("cite"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("--ui"),
                              QStringLiteral("1065"), QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    EXPECT_TRUE(object[QStringLiteral("rightToLeft")].toBool());
    EXPECT_EQ(object[QStringLiteral("text")].toString(), QStringLiteral("— ") + arabicQuran + QStringLiteral("، الفاتحة ۳، ص ۱"));
}

TEST_F(Citation, RefusesItemsOutsideTheBook)
{
    // In turn: an item past the end, an end before the start, a book number beyond the five
    // imported, no item at all, and an interface language that is not a number.
    for (const QStringList& args : {QStringList{QStringLiteral("1"), QStringLiteral("26")},
                                    QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("--to"), QStringLiteral("4")},
                                    QStringList{QStringLiteral("9"), QStringLiteral("0")},
                                    QStringList{QStringLiteral("1")},
                                    QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("--ui"), QStringLiteral("x")}}) {
        const VeskRun run = Run(QStringList{QStringLiteral("cite")} + args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

} // namespace
