#include "IndexFixture.h"

#include "render/convert/XmlText.h"
#include "search/BookImporter.h"
#include "store/BookXmlFile.h"
#include "store/CCBookDP_DB.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"
#include "store/Cursor.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <CLucene.h>

#include <QFile>

#include <set>

namespace {

const QString kSample = QStringLiteral(VESK_TEST_DATA "/search-sample");

QStringList SampleBooks()
{
    QFile list(kSample + QStringLiteral("/books.txt"));
    list.open(QIODevice::ReadOnly);
    QStringList files;
    for (const QByteArray& line : list.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            files << kSample + u'/' + QString::fromUtf8(line.trimmed());
    }
    return files;
}

int RowCount(const QString& table)
{
    Statement statement(Database::Instance(), QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table));
    Cursor cursor(statement);
    int32_t count = -1;
    if (cursor.Step())
        cursor.ReadInt(0, count);
    return count;
}

int IndexDocuments()
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(DataPaths::IndexFolder()));
    std::unique_ptr<CL_NS(index)::IndexReader> reader(CL_NS(index)::IndexReader::open(path.constData()));
    const int count = reader->numDocs();
    reader->close();
    return count;
}

class ImportTest : public IndexFixture {
protected:
    void SetUp() override
    {
        IndexFixture::SetUp();
        QDir().mkpath(DataPaths::DataFolder());
        ASSERT_EQ(OpenCatalogue(), 0);
    }
    void TearDown() override
    {
        CloseCatalogue();
        IndexFixture::TearDown();
    }

    void ImportSample()
    {
        vesk::BookImporter importer;
        for (const QString& file : SampleBooks())
            ASSERT_GT(importer.ImportBook(file, 5), 0) << importer.LastError().toStdString();
        ASSERT_TRUE(importer.Finish());
        for (const char* library : {"/library5.xml", "/library6.xml"})
            ASSERT_TRUE(importer.ImportLibraryFile(kSample + QLatin1String(library))) << importer.LastError().toStdString();
    }
};

TEST_F(ImportTest, SampleLibraryIsImported)
{
    ImportSample();
    EXPECT_EQ(Catalogue::FindBookByGuid(QStringLiteral("5A1E0001-0000-4000-8000-000000000001"), 0).first, 1);
    EXPECT_EQ(Catalogue::ListLibraryIds(), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(Catalogue::GetLibraryName(5, 9), QStringLiteral("Quran"));
    EXPECT_EQ(Catalogue::GetBookViewTitle(1, 9), QStringLiteral("القرآن الكريم"));

    const std::vector<NamedId> groups = Catalogue::ListLibraryGroups(5, 25);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].title, QStringLiteral("Коран (русский)"));
    const std::vector<NamedId> volumes = Catalogue::ListGroupBooks(5, 25, groups[0].id);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].id, 3);
    EXPECT_EQ(volumes[1].id, 4);
    EXPECT_TRUE(Catalogue::IsBookInLibrary(6, 2));
    EXPECT_FALSE(Catalogue::IsBookInLibrary(6, 1));

    // Creators are read when the catalogue opens.
    CloseCatalogue();
    ASSERT_EQ(OpenCatalogue(), 0);
    EXPECT_EQ(Catalogue::GetMainCreator(3, 1).CreatorId, 1);

    struct Case {
        const char16_t* query;
        QStringList fields;
        std::set<int> books;
        int hits;
    };
    const Case cases[] = {
        {u"الرحمن", {QStringLiteral("Text")}, {1}, 2},
        {u"merciful", {QStringLiteral("Text")}, {2}, 2},
        {u"аллах*", {QStringLiteral("Text")}, {3, 4}, 5},
        // A juz and a surah point at the first item of the book: each title
        // finds it.
        {u"الفاتحة", {QStringLiteral("Title")}, {1}, 1},
        {u"الجزء", {QStringLiteral("Title")}, {1}, 2},
    };
    for (const Case& c : cases) {
        state.fields = c.fields;
        Search(QString::fromUtf16(c.query));
        std::set<int> books;
        for (const vesk::SearchHit& hit : sink.hits)
            books.insert(hit.bookId);
        EXPECT_EQ(books, c.books) << QString::fromUtf16(c.query).toStdString();
        EXPECT_EQ(static_cast<int>(sink.hits.size()), c.hits) << QString::fromUtf16(c.query).toStdString();
    }
}

// The catalogue provider answers as the book file itself does, apart from
// what the catalogue fixes on purpose: an item's stored range runs up to the
// next item, so the last item of a section also carries the section's end
// and the next one's start; and a footnote's page is the page of the next
// first footnote, so only the first footnote of each page is compared.
TEST_F(ImportTest, CatalogueProviderMatchesTheBookFile)
{
    ImportSample();
    const QStringList files = SampleBooks();
    for (int b = 0; b < files.size(); ++b) {
        BookXmlTables tables;
        ASSERT_TRUE(LoadBookXml(files[b], tables));
        const int bookId = Catalogue::FindBookByGuid(tables.guid, 0).first;
        const auto book = std::make_shared<CCBookDP_DB>();
        book->Open(bookId, -1);
        const std::string name = files[b].toStdString();

        ASSERT_EQ(book->GetCount(KindMain), tables.items.size()) << name;
        for (int i = 0; i < tables.items.size(); ++i) {
            QString text;
            EXPECT_TRUE(book->GetRawText(KindMain, i, text));
            ASSERT_TRUE(text.startsWith(tables.items[i])) << name << " item " << i;
            QString rest = text.mid(tables.items[i].size());
            StripTags(rest);
            EXPECT_TRUE(rest.trimmed().isEmpty()) << name << " item " << i;
            EXPECT_EQ(book->GetPageOfPosition(KindMain, i), tables.itemPage[i]) << name << " item " << i;
            EXPECT_EQ(book->ResolveLink(tables.itemIds[i]), (Position{KindMain, i})) << name;
        }
        for (int p = 0; p < tables.pages.size(); ++p) {
            EXPECT_EQ(book->GetPageLabel(p), tables.pages[p]) << name << " page " << p;
            EXPECT_EQ(book->GetPagePosition(KindMain, p), (Position{KindMain, tables.pageFirstItem[p]})) << name;
        }
        for (int s = 0; s < tables.sections.size(); ++s) {
            const SectionInfo section = book->GetSection(s);
            EXPECT_EQ(section.Title, tables.sections[s].title) << name;
            EXPECT_EQ(section.Type, tables.sections[s].type) << name;
            EXPECT_EQ(book->GetSectionPosition(KindMain, s), (Position{KindMain, tables.sectionFirstItem[s]})) << name;
        }
        const auto toc = book->GetTocList();
        ASSERT_EQ(toc->GetCount(), tables.toc.size()) << name;
        for (int e = 0; e < tables.toc.size(); ++e) {
            NamedId entry;
            ASSERT_TRUE(toc->Get(e, entry));
            EXPECT_EQ(entry.title, tables.toc[e].title) << name;
            EXPECT_EQ(entry.id, tables.toc[e].item) << name;
        }
        EXPECT_EQ(book->GetKindCount(), tables.hasFootnotes ? 2 : 1) << name;
        for (int f = 0; f < tables.footnotes.size(); ++f) {
            QString text;
            EXPECT_TRUE(book->GetRawText(KindFootnote, f, text));
            EXPECT_EQ(text, tables.footnotes[f]) << name << " footnote " << f;
            EXPECT_EQ(book->ResolveLink(tables.footnoteIds[f]), (Position{KindFootnote, f})) << name;
        }
        for (const auto& [page, first] : tables.footnotePageMap)
            EXPECT_EQ(book->GetPageOfPosition(KindFootnote, first), page) << name;
    }
}

TEST_F(ImportTest, ReimportReplacesRowsAndDocuments)
{
    ImportSample();
    const int items = RowCount(QStringLiteral("Bks_BooksItems"));
    const int documents = IndexDocuments();

    // The same book again, with one word changed.
    QFile original(SampleBooks().first());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray xml = original.readAll();
    xml.replace(QStringLiteral("In the name of Allah").toUtf8(), QStringLiteral("In the name of Zanzibar").toUtf8());
    const QString changed = folder.filePath(QStringLiteral("changed.xml"));
    QFile out(changed);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(xml);
    out.close();

    vesk::BookImporter importer;
    EXPECT_EQ(importer.ImportBook(changed), 1) << importer.LastError().toStdString();
    ASSERT_TRUE(importer.Finish());
    EXPECT_EQ(RowCount(QStringLiteral("Bks_BooksItems")), items);
    EXPECT_EQ(RowCount(QStringLiteral("Bks_BooksGuid")), 6); // five books and one group
    EXPECT_EQ(IndexDocuments(), documents);
    EXPECT_TRUE(Catalogue::IsBookInLibrary(5, 1));

    state.fields = {};
    CL_NS(index)::Term term(L"Footnote", L"zanzibar");
    const QByteArray path = QFile::encodeName(QDir::cleanPath(DataPaths::IndexFolder()));
    std::unique_ptr<CL_NS(index)::IndexReader> reader(CL_NS(index)::IndexReader::open(path.constData()));
    EXPECT_EQ(reader->docFreq(&term), 1);
    reader->close();
}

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
    EXPECT_TRUE(importer.Finish());
    EXPECT_EQ(RowCount(QStringLiteral("Bks_BooksItems")), items);
    EXPECT_EQ(Catalogue::FindBookByGuid(QStringLiteral("AB"), 0).first, -1);
    EXPECT_EQ(IndexDocuments(), documents);
}

TEST_F(ImportTest, LibraryFileNeedsItsBooks)
{
    vesk::BookImporter importer;
    EXPECT_FALSE(importer.ImportLibraryFile(kSample + QStringLiteral("/library6.xml")));
    EXPECT_TRUE(importer.LastError().contains(QStringLiteral("has not been imported")));
    EXPECT_TRUE(Catalogue::ListLibraryIds().empty());
}

} // namespace
