/*
 * Feeds the importer files it must turn down and checks three things: the id 0, the reason in
 * LastError(), and a catalogue that is the same as before. The refusal tests import the sample
 * library first, so that "unchanged" is measured against a library with rows to lose. Another test
 * imports one book under several spellings of its GUID and expects a single book.
 */
#include "ImportFixture.h"

#include "store/Catalogue.h"

#include <QFile>
#include <QScopeGuard>

#include <sys/stat.h>

// Books the importer refuses, and books it takes as one.
namespace {

using import_test::IndexDocuments;
using import_test::kSample;
using import_test::RowCount;

TEST_F(ImportTest, MalformedBookIsRejectedAndChangesNothing)
{
    ImportSample();
    const int items = RowCount(QStringLiteral("Bks_BooksItems"));
    const int documents = IndexDocuments();
    const QString broken = folder.filePath(QStringLiteral("broken.xml"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\"?>\n<veskBook>\n  <book guid=\"{AB}\" title=\"x\">\n  <sections><section><p id=\"1\">a</section>\n</veskBook>\n");
    out.close();

    vesk::BookImporter importer;
    EXPECT_EQ(importer.ImportBook(broken, 5), 0);
    EXPECT_TRUE(importer.LastError().contains(QStringLiteral("line 4, column")))
        << importer.LastError().toStdString();
    // Finish() must succeed after a refusal too: a refused book is no failure of the whole run.
    EXPECT_TRUE(importer.Finish());
    EXPECT_EQ(RowCount(QStringLiteral("Bks_BooksItems")), items);
    // The file writes the GUID as {AB}, but the lookup takes it without braces; -1 means no such
    // book.
    EXPECT_EQ(Catalogue::FindBookByGuid(QStringLiteral("AB"), 0).first, -1);
    EXPECT_EQ(IndexDocuments(), documents);
}

// A GUID written in small letters, with or without braces or blanks, names
// the same book.
TEST_F(ImportTest, GuidsDifferingInCaseBracesOrBlanksNameOneBook)
{
    QFile book(kSample + QStringLiteral("/books/quran-en.xml"));
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    const QByteArray text = book.readAll();
    const QByteArray guid = "{5A1E0001-0000-4000-8000-000000000002}";
    ASSERT_TRUE(text.contains(guid));
    vesk::BookImporter importer;
    // 0 stands for "nothing imported yet", which works because the ids of imported books are above
    // 0.
    int first = 0;
    for (const QByteArray& spelling : {guid, QByteArray("5a1e0001-0000-4000-8000-000000000002"),
                                       QByteArray(" { 5A1E0001-0000-4000-8000-000000000002 } ")}) {
        SCOPED_TRACE(spelling.toStdString());
        const QString path = folder.filePath(QStringLiteral("book.xml"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // replace() changes the array it is called on, so it works on a copy; text keeps the
        // original GUID for the next spelling.
        out.write(QByteArray(text).replace(guid, spelling));
        out.close();
        const int bookId = importer.ImportBook(path);
        ASSERT_GT(bookId, 0) << importer.LastError().toStdString();
        if (first == 0)
            first = bookId;
        EXPECT_EQ(bookId, first);
    }
    EXPECT_TRUE(importer.Finish());
    EXPECT_EQ(RowCount(QStringLiteral("Bks_BooksGuid")), 1);
}

// What is not a book file the importer can take whole is refused with why,
// before it reads anything (a device or pipe would be read without end or
// wait for ever) or once it finds no items, and nothing changes.
TEST_F(ImportTest, FilesThatAreNoBooksAreRefusedWithWhy)
{
    ImportSample();
    const int items = RowCount(QStringLiteral("Bks_BooksItems"));
    // The file is closed when the lambda returns, so its bytes are written out before an importer
    // opens it.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    };
    const QByteArray head = "<?xml version=\"1.0\"?>\n<veskBook>\n  <book guid=\"{AB}\" title=\"x\"/>\n";
    QByteArray deep = head + "<sections>";
    // Code that called itself once per level would go 20000 calls deep on this file.
    for (int i = 0; i < 20000; ++i)
        deep += "<section>";
    deep += "<p id=\"1\">deep</p>";
    for (int i = 0; i < 20000; ++i)
        deep += "</section>";
    deep += "</sections>\n</veskBook>\n";
    const QString fifo = folder.filePath(QStringLiteral("pipe.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = write("big.xml", head);
    // Growing the file to 3 * 1024 * 1024 bytes makes it 3 MB, above the limit of 2 set below; the
    // message must name both numbers.
    ASSERT_TRUE(QFile(big).resize(3LL * 1024 * 1024));
    auto settings = TestUserSettings();
    settings->setValue(QStringLiteral("Settings/MaxBookFileMB"), 2);
    settings->sync();
    // Removes the limit however the test ends, so that it does not stay in the settings for later
    // tests.
    const auto forget = qScopeGuard([] { TestUserSettings()->remove(QStringLiteral("Settings/MaxBookFileMB")); });

    struct Case {
        QString path;
        const char* says;
    };
    // The last two files are well-formed, so only their structure can refuse them: one wraps its
    // sections in a body element, the other buries its only p under 20000 sections.
    const Case cases[] = {
        {QStringLiteral("/dev/zero"), "not a regular file"},
        {fifo, "not a regular file"},
        {folder.path(), "not a regular file"},
        {big, "3 MB, more than the 2 MB"},
        {write("wrapped.xml", head + "<body><sections><section><p id=\"1\">a</p></section></sections></body>\n</veskBook>\n"),
         "the book has no items"},
        {write("deep.xml", deep), "the book has no items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A new importer for each case, so LastError() cannot hold the reason of the case before.
        vesk::BookImporter importer;
        EXPECT_EQ(importer.ImportBook(c.path, 5), 0);
        EXPECT_TRUE(importer.LastError().contains(QString::fromLatin1(c.says))) << importer.LastError().toStdString();
        EXPECT_TRUE(importer.Finish());
    }
    EXPECT_EQ(RowCount(QStringLiteral("Bks_BooksItems")), items);
    // big.xml, wrapped.xml and deep.xml all begin with head and its GUID, so one lookup covers the
    // three.
    EXPECT_EQ(Catalogue::FindBookByGuid(QStringLiteral("AB"), 0).first, -1);
}

} // namespace
