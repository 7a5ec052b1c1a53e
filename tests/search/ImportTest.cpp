#include "ImportFixture.h"

#include "store/XmlText.h"
#include "search/BookImporter.h"
#include "search/CCLuceneIndexProvider.h"
#include "search/IndexRebuild.h"
#include "search/SampleLibrary.h"
#include "store/CCBookDP_DB.h"
#include "store/CCBookDP_XML.h"
#include "store/Catalogue.h"
#include "store/CatalogueFile.h"
#include "store/Cursor.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <CLucene.h>

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <functional>
#include <map>
#include <set>

namespace {

using import_test::IndexDocuments;
using import_test::kSample;
using import_test::RowCount;
using import_test::SampleBooks;

// Answers of a book provider as text, so that the two providers' answers
// compare and print alike.

std::vector<int> Range(int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(i);
    return values;
}

QString TextOf(ICBookDP& book, int32_t kind, int32_t index)
{
    QString text;
    const bool found = book.GetText(kind, index, text);
    return (found ? QStringLiteral("true ") : QStringLiteral("false ")) + text;
}

QString RawTextOf(ICBookDP& book, int32_t kind, int32_t index)
{
    QString text;
    const bool found = book.GetRawText(kind, index, text);
    return found ? text : QStringLiteral("(none)");
}

QString Show(const Position& position)
{
    return QStringLiteral("(%1, %2)").arg(position.kind).arg(position.index);
}

QString Show(const std::vector<int32_t>& values)
{
    QStringList texts;
    for (const int32_t value : values)
        texts << QString::number(value);
    return texts.join(u',');
}

QString Show(const ICList<NamedId>& list)
{
    QStringList texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        NamedId entry;
        texts << (list.Get(i, entry) ? QStringLiteral("%1=%2").arg(entry.title).arg(entry.id) : QStringLiteral("(unreadable)"));
    }
    return texts.join(u';');
}

// A contents node with its attributes, its parent and, indented, its children.
QString Show(const std::shared_ptr<ICTreeNode<int32_t>>& node, int depth = 0)
{
    if (!node)
        return QStringLiteral("(no node)");
    QString text = QString(depth * 2, u' ') + node->GetTitle();
    for (const QString& name : node->GetAttributeNames()) {
        int32_t value = 0;
        text += QStringLiteral(" %1=%2").arg(name, node->GetAttribute(name, value) ? QString::number(value) : QStringLiteral("?"));
    }
    int32_t parent = -1;
    if (const auto up = node->GetParent())
        up->GetAttribute(QStringLiteral("titleNo"), parent);
    text += QStringLiteral(" parent=%1 children=%2\n").arg(parent).arg(node->GetChildCount());
    for (int c = 0; c < node->GetChildCount(); ++c)
        text += Show(node->GetChild(c), depth + 1);
    if (node->GetChild(node->GetChildCount()))
        text += QStringLiteral("(a child past the count)\n");
    return text;
}

QString Show(const BookProperties& p)
{
    return QStringList{p.Guid, QString::number(p.VolumeNo), QString::number(p.PagesNumber), QString::number(p.LangId),
                       QString::number(p.TypeId), QString::number(p.SizeId), QString::number(p.TimePeriodId), p.PublishYear,
                       p.Resource, p.Picture, p.Style}
        .join(u'|');
}

// The first footnote of each page that has footnotes, as (footnote, page) in
// footnote order: what the catalogue keeps of the footnotes' pages.
std::map<int32_t, int32_t> FirstFootnotes(ICBookDP& file)
{
    std::map<int32_t, int32_t> pages;
    std::set<int32_t> seen;
    for (int n = 0; n < file.GetCount(KindFootnote); ++n) {
        const int32_t page = file.GetPageOfPosition(KindFootnote, n);
        if (page >= 0 && seen.insert(page).second)
            pages.emplace(n, page);
    }
    return pages;
}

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

// The sample library tells each file before importing it and stops when
// told to; a file that fails is reported and the others still go in; lists
// that cannot be read import nothing.
TEST_F(ImportTest, SampleLibraryStepsStopsAndFailures)
{
    QStringList told;
    {
        vesk::BookImporter importer;
        vesk::SampleLibrary sample(kSample);
        EXPECT_FALSE(sample.Import(importer, [&told](int done, int total, const QString& file) {
            told << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(QFileInfo(file).fileName());
            return done < 1;
        }));
        EXPECT_TRUE(sample.LastError().contains(QStringLiteral("stopped"))) << sample.LastError().toStdString();
    }
    EXPECT_EQ(told, (QStringList{QStringLiteral("0/7 quran-ar.xml"), QStringLiteral("1/7 quran-en.xml")}));
    EXPECT_EQ(RowCount(QStringLiteral("Bks_Books")), 1);

    QTemporaryDir broken;
    const QString bookList = QStringLiteral("%1/books/quran-en.xml\nmissing.xml\n%1/books/quran-tr.xml\n").arg(kSample);
    struct Case {
        const char* name;
        QByteArray books;      // books.txt, none when empty
        QByteArray libraries;  // libraries.txt, none when empty
        const char* error;
        bool importsABook;
    };
    const Case cases[] = {
        {"no lists", {}, {}, "books.txt", false},
        {"no library list", "missing.xml\n", {}, "libraries.txt", false},
        {"a missing book", bookList.toUtf8(), "library6.xml\n", "missing.xml", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(broken.path()).removeRecursively();
        QDir().mkpath(broken.path());
        for (const auto& [name, text] : {std::pair{"books.txt", c.books}, std::pair{"libraries.txt", c.libraries}}) {
            QFile list(QDir(broken.path()).filePath(QLatin1String(name)));
            if (!text.isEmpty() && list.open(QIODevice::WriteOnly))
                list.write(text);
        }
        QFile::copy(kSample + QStringLiteral("/library6.xml"), QDir(broken.path()).filePath(QStringLiteral("library6.xml")));
        vesk::BookImporter importer;
        vesk::SampleLibrary sample(broken.path());
        EXPECT_FALSE(sample.Import(importer));
        EXPECT_TRUE(sample.LastError().contains(QLatin1String(c.error))) << sample.LastError().toStdString();
        EXPECT_EQ(sample.FirstBookId() > 0, c.importsABook);
    }
    // The books that could be read went in, with their library.
    const int turkish = Catalogue::FindBookByGuid(QStringLiteral("5A1E0001-0000-4000-8000-000000000005"), 0).first;
    EXPECT_GT(turkish, 1);
    EXPECT_TRUE(Catalogue::IsBookInLibrary(5, turkish));
    EXPECT_EQ(Catalogue::GetLibraryName(6, 9), QStringLiteral("Translations"));
}

// The invariant between the two providers of a book: opened from the
// catalogue after import and from its own file, a book gives the same answers
// to every operation, asked with every item, page, section, footnote and
// contents entry the file has. Where the catalogue answers differently on
// purpose, the row says what the catalogue gives instead.
TEST_F(ImportTest, CatalogueProviderMatchesTheBookFile)
{
    ImportSample();

    using Arguments = std::function<std::vector<int>(ICBookDP& file)>;
    const Arguments once = [](ICBookDP&) { return std::vector<int>{0}; };
    const Arguments items = [](ICBookDP& file) { return Range(file.GetCount(KindMain)); };
    const Arguments footnotes = [](ICBookDP& file) { return Range(file.GetCount(KindFootnote)); };
    const Arguments sections = [](ICBookDP& file) { return Range(file.GetSectionCount()); };
    // The file's provider gives the page count as the page after the last item.
    const Arguments pages = [](ICBookDP& file) { return Range(file.GetPageOfPosition(KindMain, file.GetCount(KindMain))); };
    const Arguments links = [](ICBookDP& file) {
        std::vector<int> ids{-7};
        for (const int kind : {KindMain, KindFootnote}) {
            for (int i = 0; i < file.GetCount(kind); ++i)
                ids.push_back(file.GetNumber(kind, i));
        }
        return ids;
    };

    // Whether the catalogue's answer is the one it gives on purpose, where
    // it differs from the file's.
    using Agrees = std::function<bool(ICBookDP& file, int argument, const QString& fileAnswer, const QString& answer)>;
    using Expected = std::function<QString(ICBookDP& file, int argument, const QString& fileAnswer)>;
    const auto gives = [](Expected expected) {
        return Agrees([expected](ICBookDP& file, int argument, const QString& fileAnswer, const QString& answer) {
            return answer == expected(file, argument, fileAnswer);
        });
    };
    const auto fixed = [gives](const QString& answer) { return gives([answer](ICBookDP&, int, const QString&) { return answer; }); };

    struct Operation {
        const char* name;
        Arguments arguments;
        std::function<QString(ICBookDP& book, ICBookDP& file, int argument)> ask;
        Agrees catalogue = {}; // empty: the same answer as the file's
    };
    const Operation operations[] = {
        {"GetKindCount", once, [](ICBookDP& b, ICBookDP&, int) { return QString::number(b.GetKindCount()); }},
        {"GetCount(1)", once, [](ICBookDP& b, ICBookDP&, int) { return QString::number(b.GetCount(KindMain)); }},
        // The catalogue gives the item count for every kind; callers take it
        // only as a bound for footnote numbers.
        {"GetCount(2)", once, [](ICBookDP& b, ICBookDP&, int) { return QString::number(b.GetCount(KindFootnote)); },
         gives([](ICBookDP& file, int, const QString&) { return QString::number(file.GetCount(KindMain)); })},
        // The catalogue reads an item from its byte address to the next
        // item's, so the last item of a section also carries the markup up to
        // the next section's first item (or to the footnotes, or the end of
        // the file); every other item is the same text.
        {"GetRawText(1, i)", items, [](ICBookDP& b, ICBookDP&, int i) { return RawTextOf(b, KindMain, i); },
         [](ICBookDP& file, int i, const QString& fileAnswer, const QString& answer) {
             const bool closesSection = i + 1 == file.GetCount(KindMain)
                 || file.GetSectionOfPosition(KindMain, i + 1) != file.GetSectionOfPosition(KindMain, i);
             if (!closesSection || !answer.startsWith(fileAnswer))
                 return answer == fileAnswer;
             QString rest = answer.mid(fileAnswer.size());
             StripTags(rest);
             return rest.trimmed().isEmpty();
         }},
        {"GetText(1, i)", items, [](ICBookDP& b, ICBookDP&, int i) { return TextOf(b, KindMain, i); }},
        // The catalogue hands the converter's output for empty text before
        // the first item; the file has no such item.
        {"GetText(1, -1)", once, [](ICBookDP& b, ICBookDP&, int) { return TextOf(b, KindMain, -1); }, fixed(QStringLiteral("true "))},
        // The catalogue numbers items from 1 by position; the file gives their ids.
        {"GetNumber(1, i)", items, [](ICBookDP& b, ICBookDP&, int i) { return QString::number(b.GetNumber(KindMain, i)); },
         gives([](ICBookDP&, int i, const QString&) { return QString::number(i + 1); })},
        {"GetNumber(2, n)", footnotes, [](ICBookDP& b, ICBookDP&, int n) { return QString::number(b.GetNumber(KindFootnote, n)); },
         fixed(QStringLiteral("-1"))},
        {"ResolveLink", links, [](ICBookDP& b, ICBookDP&, int id) { return Show(b.ResolveLink(id)); }},
        {"GetPageOfPosition(1, i)", items, [](ICBookDP& b, ICBookDP&, int i) { return QString::number(b.GetPageOfPosition(KindMain, i)); }},
        // After the last item the catalogue gives the highest page number,
        // the file the page count.
        {"GetPageOfPosition(1, item count)", once,
         [](ICBookDP& b, ICBookDP&, int) { return QString::number(b.GetPageOfPosition(KindMain, b.GetCount(KindMain))); },
         gives([](ICBookDP&, int, const QString& fileAnswer) { return QString::number(fileAnswer.toInt() - 1); })},
        {"GetPageLabel", pages, [](ICBookDP& b, ICBookDP&, int p) { return b.GetPageLabel(p); }},
        {"FindPages", pages, [](ICBookDP& b, ICBookDP& file, int p) { return Show(b.FindPages(file.GetPageLabel(p))); }},
        {"FindPages(unknown label)", once, [](ICBookDP& b, ICBookDP&, int) { return Show(b.FindPages(QStringLiteral("no such page"))); }},
        {"GetPagePosition(1, p)", pages, [](ICBookDP& b, ICBookDP&, int p) { return Show(b.GetPagePosition(KindMain, p)); }},
        // The catalogue places only main-text positions on pages.
        {"GetPagePosition(2, p)", pages, [](ICBookDP& b, ICBookDP&, int p) { return Show(b.GetPagePosition(KindFootnote, p)); },
         fixed(Show(Position()))},
        // The catalogue reports the book as one section for counting.
        {"GetSectionCount", once, [](ICBookDP& b, ICBookDP&, int) { return QString::number(b.GetSectionCount()); }, fixed(QStringLiteral("1"))},
        {"GetSection(s)", sections,
         [](ICBookDP& b, ICBookDP&, int s) {
             const SectionInfo section = b.GetSection(s);
             return QStringLiteral("%1|%2|%3").arg(section.Title, section.Style).arg(section.Type);
         }},
        // The catalogue keeps no start value of a section.
        {"GetSection(s).Start", sections, [](ICBookDP& b, ICBookDP&, int s) { return QString::number(b.GetSection(s).Start); },
         fixed(QStringLiteral("0"))},
        {"GetSectionOfPosition(1, i)", items, [](ICBookDP& b, ICBookDP&, int i) { return QString::number(b.GetSectionOfPosition(KindMain, i)); }},
        // The section a book window styles an item with.
        {"GetSection(GetSectionOfPosition(1, i))", items,
         [](ICBookDP& b, ICBookDP&, int i) { return b.GetSection(b.GetSectionOfPosition(KindMain, i)).Title; }},
        // The catalogue keeps no sections of footnotes.
        {"GetSectionOfPosition(2, n)", footnotes,
         [](ICBookDP& b, ICBookDP&, int n) { return QString::number(b.GetSectionOfPosition(KindFootnote, n)); }, fixed(QStringLiteral("0"))},
        {"GetSectionPosition(1, s)", sections, [](ICBookDP& b, ICBookDP&, int s) { return Show(b.GetSectionPosition(KindMain, s)); }},
        {"GetSectionPosition(2, s)", sections, [](ICBookDP& b, ICBookDP&, int s) { return Show(b.GetSectionPosition(KindFootnote, s)); },
         fixed(Show(Position()))},
        {"GetTocList", once, [](ICBookDP& b, ICBookDP&, int) { return Show(*b.GetTocList()); }},
        {"GetTocRoot", once, [](ICBookDP& b, ICBookDP&, int) { return Show(b.GetTocRoot()); }},
        {"GetRawText(2, n)", footnotes, [](ICBookDP& b, ICBookDP&, int n) { return RawTextOf(b, KindFootnote, n); }},
        {"GetText(2, n)", footnotes, [](ICBookDP& b, ICBookDP&, int n) { return TextOf(b, KindFootnote, n); }},
        // The catalogue finds a footnote's page as the page whose first
        // footnote is the smallest one not below it: the footnote's own page
        // only for the first footnote of a page.
        {"GetPageOfPosition(2, n)", footnotes,
         [](ICBookDP& b, ICBookDP&, int n) { return QString::number(b.GetPageOfPosition(KindFootnote, n)); },
         gives([](ICBookDP& file, int n, const QString&) {
             for (const auto& [first, page] : FirstFootnotes(file)) {
                 if (first >= n)
                     return QString::number(page);
             }
             return QStringLiteral("-1");
         })},
        // The footnotes of a page as a book window asks for them: with the
        // label and the section of the page's first item. The catalogue gives
        // exactly the footnotes the file places on the page; the file's own
        // page text runs from the page before to the first footnote after
        // it, so it holds them and may hold its neighbours too.
        {"GetPageText(2, label, section)", pages,
         [](ICBookDP& b, ICBookDP& file, int p) {
             const int32_t item = b.GetPagePosition(KindMain, p).index;
             return b.GetPageText(KindFootnote, file.GetPageLabel(p), b.GetSectionOfPosition(KindMain, item));
         },
         [](ICBookDP& file, int p, const QString& fileAnswer, const QString& answer) {
             QString texts;
             for (int n = 0; n < file.GetCount(KindFootnote); ++n) {
                 if (file.GetPageOfPosition(KindFootnote, n) == p)
                     texts += RawTextOf(file, KindFootnote, n);
             }
             if (texts.isEmpty())
                 return answer.isEmpty();
             return answer == QStringLiteral("<footnotes>") + texts + QStringLiteral("</footnotes>") && fileAnswer.contains(texts);
         }},
        // The catalogue gives no main-text page texts.
        {"GetPageText(1, label, section)", pages,
         [](ICBookDP& b, ICBookDP& file, int p) {
             return b.GetPageText(KindMain, file.GetPageLabel(p), b.GetSectionOfPosition(KindMain, b.GetPagePosition(KindMain, p).index));
         },
         fixed(QString())},
        {"GetBookProperties", once, [](ICBookDP& b, ICBookDP&, int) { return Show(b.GetBookProperties()); }},
        // The catalogue keeps a group's guid apart from its volumes.
        {"GetBookProperties().GroupGuid", once, [](ICBookDP& b, ICBookDP&, int) { return b.GetBookProperties().GroupGuid; }, fixed(QString())},
        {"GetBookTitles(0).ViewTitle", once, [](ICBookDP& b, ICBookDP&, int) { return b.GetBookTitles(0).ViewTitle; }},
        // Full titles, publisher, style and creators come only from the file.
        {"GetBookTitles(0)", once,
         [](ICBookDP& b, ICBookDP&, int) {
             const BookTitles titles = b.GetBookTitles(0);
             return QStringLiteral("%1|%2|%3|%4").arg(titles.LangId).arg(titles.Title, titles.Publisher, titles.PublishPlace);
         },
         fixed(QStringLiteral("0|||"))},
        {"GetBookStyle", once, [](ICBookDP& b, ICBookDP&, int) { return b.GetBookStyle(); }, fixed(QString())},
        {"GetCreators", once, [](ICBookDP& b, ICBookDP&, int) { return QString::number(b.GetCreators().size()); }, fixed(QStringLiteral("0"))},
    };

    // Beside the sample, a book with several pages in each section, page
    // labels repeated across sections, footnotes on more than one page, a
    // contents entry below the top level first and an item before the
    // first page.
    const QString made = folder.filePath(QStringLiteral("pages.xml"));
    QFile out(made);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(R"(<?xml version="1.0" encoding="utf-8"?>
<veskBook>
  <book guid="{0F0F0001-0000-4000-8000-00000000000A}" lang="EN" title="Pages" viewTitle="Pages" style="p {}"/>
  <sections>
    <section startPageNumber="1" type="body" title="One" style="x { color: red }">
      <p id="10"><heading level="2" title="Before"/>a</p>
      <page number="1"/>
      <p id="11">b<note noteId="501"/></p>
      <p id="12">c</p>
      <page number="2"/>
      <p id="13"><heading level="1" title="Chapter"/>d<note noteId="503"/></p>
    </section>
    <section startPageNumber="1" type="appendix" title="Two">
      <page number="1"/>
      <p id="14">e</p>
      <page number="2"/>
      <p id="15"><heading level="2" title="Sub"/>f<note noteId="504"/></p>
      <page number="3"/>
      <p id="16">g</p>
    </section>
  </sections>
  <footnotes>
    <section>
      <page number="1"/>
      <footnote noteId="501">n1</footnote>
      <footnote noteId="502">n2</footnote>
      <page number="2"/>
      <footnote noteId="503">n3</footnote>
    </section>
    <section>
      <page number="2"/>
      <footnote noteId="504">n4</footnote>
    </section>
  </footnotes>
</veskBook>
)");
    out.close();
    vesk::BookImporter importer;
    ASSERT_GT(importer.ImportBook(made), 0) << importer.LastError().toStdString();
    ASSERT_TRUE(importer.Finish());

    const QStringList books = SampleBooks() << made;
    for (const QString& path : books) {
        const auto file = std::make_shared<CCBookDP_XML>();
        ASSERT_TRUE(file->Open(path)) << file->ErrorText().toStdString();
        const int bookId = Catalogue::FindBookByGuid(file->GetBookProperties().Guid, 0).first;
        ASSERT_GT(bookId, 0) << path.toStdString();
        const auto catalogue = std::make_shared<CCBookDP_DB>();
        catalogue->Open(bookId, -1);

        for (const Operation& operation : operations) {
            for (const int argument : operation.arguments(*file)) {
                const QString fileAnswer = operation.ask(*file, *file, argument);
                const QString answer = operation.ask(*catalogue, *file, argument);
                const bool agrees = operation.catalogue ? operation.catalogue(*file, argument, fileAnswer, answer) : answer == fileAnswer;
                EXPECT_TRUE(agrees) << QFileInfo(path).fileName().toStdString() << ": " << operation.name << " with " << argument
                                    << "\n  catalogue: " << answer.toStdString() << "\n  file:      " << fileAnswer.toStdString();
            }
        }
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

// An index that holds documents of a BookId the catalogue gives to a new
// book (the catalogue was made anew beside an old index) loses them when
// that book is imported: none of the old book's words finds the new one.
TEST_F(ImportTest, ANewBookReplacesOldDocumentsOfItsBookId)
{
    const QStringList books = SampleBooks();
    {
        vesk::BookImporter importer;
        ASSERT_EQ(importer.ImportBook(books[0]), 1) << importer.LastError().toStdString();
        ASSERT_TRUE(importer.Finish());
    }
    CloseCatalogue();
    ASSERT_TRUE(QFile::remove(DataPaths::DataFolder() + QStringLiteral("/data.db")));
    ASSERT_EQ(OpenCatalogue(), 0);

    vesk::BookImporter importer;
    ASSERT_EQ(importer.ImportBook(books[1]), 1) << importer.LastError().toStdString();
    ASSERT_TRUE(importer.Finish());
    CCBookDP_XML file;
    ASSERT_TRUE(file.Open(books[1]));
    vesk::CCLuceneIndexProvider provider(file, 1);
    int expected = 0;
    for (const int kind : {vesk::ICLuceneIndexProvider::kKindItems, vesk::ICLuceneIndexProvider::kKindFootnotes}) {
        while (provider.NextDocument(kind))
            ++expected;
    }
    EXPECT_EQ(import_test::IndexDocuments(), expected);
}

// A book read ahead (ImportBook's nextPath) whose turn does not come next,
// or that is imported under another BookId than the one it was read under,
// still has its documents under its own BookId, and a next book that cannot
// be read fails in its own turn.
TEST_F(ImportTest, BooksReadAheadAreIndexedUnderTheirOwnBookIds)
{
    const QStringList books = SampleBooks();
    ASSERT_GE(books.size(), 4);
    const QString missing = folder.filePath(QStringLiteral("missing.xml"));
    struct Step {
        QString path;
        QString next;
        int bookId;
    };
    const Step steps[] = {
        {books[0], books[1], 1},
        // books[1] was read ahead as book 2; books[2] takes that id.
        {books[2], books[2], 2},
        // The book read ahead is the one imported again.
        {books[2], books[1], 2},
        {books[3], missing, 3},
        {missing, {}, 0},
        // Read ahead as book 2, then as book 3: it is book 4.
        {books[1], {}, 4},
    };
    vesk::BookImporter importer;
    for (const Step& step : steps) {
        EXPECT_EQ(importer.ImportBook(step.path, 0, step.next), step.bookId) << step.path.toStdString();
        if (step.bookId == 0) {
            EXPECT_TRUE(importer.LastError().contains(step.path)) << importer.LastError().toStdString();
        }
    }
    ASSERT_TRUE(importer.Finish());

    const QByteArray path = QFile::encodeName(QDir::cleanPath(DataPaths::IndexFolder()));
    std::unique_ptr<CL_NS(index)::IndexReader> reader(CL_NS(index)::IndexReader::open(path.constData()));
    int documents = 0;
    for (const QString& book : books.mid(0, 4)) {
        CCBookDP_XML file;
        ASSERT_TRUE(file.Open(book)) << file.ErrorText().toStdString();
        const int bookId = Catalogue::FindBookByGuid(file.GetBookProperties().Guid, 0).first;
        vesk::CCLuceneIndexProvider provider(file, bookId);
        int expected = 0;
        for (const int kind : {vesk::ICLuceneIndexProvider::kKindItems, vesk::ICLuceneIndexProvider::kKindFootnotes}) {
            while (provider.NextDocument(kind))
                ++expected;
        }
        const std::wstring id = std::to_wstring(bookId);
        CL_NS(index)::Term term(vesk::index::kFieldBookGuid, id.c_str());
        EXPECT_EQ(reader->docFreq(&term), expected) << book.toStdString();
        documents += expected;
    }
    EXPECT_EQ(reader->numDocs(), documents);
    reader->close();
}

// The catalogue keeps a book as UTF-8 whatever the file's encoding; a book
// whose text could not be kept whole is refused and changes nothing.
TEST_F(ImportTest, BooksInOtherEncodingsAreKeptAsUtf8)
{
    ImportSample();
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto write = [this](const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    };
    const auto declaring = [](QString text, const char* encoding) {
        return text.replace(QStringLiteral("encoding=\"utf-8\""), QStringLiteral("encoding=\"%1\"").arg(QLatin1String(encoding)));
    };
    const auto utf16 = [](const QString& text) {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    struct Case {
        const char* name;
        const char* book;
        std::function<QByteArray(const QString&)> encode;
        QString refusal; // empty: imported
    };
    const Case cases[] = {
        {"UTF-16 with byte-order mark", "quran-ar.xml", [&](const QString& t) { return utf16(declaring(t, "UTF-16")); }, {}},
        {"ISO-8859-1", "quran-en.xml", [&](const QString& t) { return declaring(t, "ISO-8859-1").toLatin1(); }, {}},
        {"windows-1256", "quran-en.xml", [&](const QString& t) { return declaring(t, "windows-1256").toLatin1(); },
            QStringLiteral("the encoding windows-1256 is not supported")},
        {"entity of the document type", "quran-en.xml",
            [](QString t) {
                t.replace(QStringLiteral("<veskBook>"), QStringLiteral("<!DOCTYPE veskBook [ <!ENTITY pbuh \"peace be upon him\"> ]>\n<veskBook>"));
                return t.replace(QStringLiteral("Lord of the worlds"), QStringLiteral("Lord &pbuh; of the worlds")).toUtf8();
            },
            QStringLiteral("declares the entity pbuh")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString original = kSample + QStringLiteral("/books/") + QLatin1String(c.book);
        const QString text = QString::fromUtf8(read(original));
        const QString encoded = write("encoded.xml", c.encode(text));
        const int itemsBefore = RowCount(QStringLiteral("Bks_BooksItems"));
        const int documentsBefore = IndexDocuments();
        vesk::BookImporter importer;
        const int bookId = importer.ImportBook(encoded);
        ASSERT_TRUE(importer.Finish());
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(bookId, 0);
            EXPECT_TRUE(importer.LastError().contains(c.refusal)) << importer.LastError().toStdString();
            EXPECT_EQ(RowCount(QStringLiteral("Bks_BooksItems")), itemsBefore);
            EXPECT_EQ(IndexDocuments(), documentsBefore);
            continue;
        }
        ASSERT_GT(bookId, 0) << importer.LastError().toStdString();
        const QString stored = DataPaths::XmlFolder() + QStringLiteral("%1.xml").arg(bookId);
        EXPECT_EQ(read(stored), declaring(text, "UTF-8").toUtf8());
        // The rows and documents are those of the UTF-8 file.
        const int items = RowCount(QStringLiteral("Bks_BooksItems"));
        const int documents = IndexDocuments();
        ASSERT_EQ(importer.ImportBook(original), bookId);
        ASSERT_TRUE(importer.Finish());
        EXPECT_EQ(RowCount(QStringLiteral("Bks_BooksItems")), items);
        EXPECT_EQ(IndexDocuments(), documents);
    }
}

TEST_F(ImportTest, LibraryFileNeedsItsBooks)
{
    vesk::BookImporter importer;
    EXPECT_FALSE(importer.ImportLibraryFile(kSample + QStringLiteral("/library6.xml")));
    EXPECT_TRUE(importer.LastError().contains(QStringLiteral("has not been imported")));
    EXPECT_TRUE(Catalogue::ListLibraryIds().empty());
}

// Words of English, Russian and Turkish books have the word forms of their
// book's language; the exact word still counts most.
TEST_F(ImportTest, OtherLanguagesHaveWordFormsByTheBooksLanguage)
{
    struct Book {
        const char* lang;
        const char* guid;
        const char* first;
        const char* second;
    };
    const Book books[] = {
        {"EN", "0F0F0002-0000-4000-8000-000000000001", "Establish the prayer", "Those who are humble in their prayers"},
        {"RU", "0F0F0002-0000-4000-8000-000000000002", "Мы дали Мусе Писание", "Вот сказал Муса своему народу"},
        {"TR", "0F0F0002-0000-4000-8000-000000000003", "Namazı kılın", "Onlar namazlarını korurlar"},
    };
    {
        vesk::BookImporter importer;
        for (const Book& book : books) {
            const QString path = folder.filePath(QStringLiteral("%1.xml").arg(QLatin1String(book.lang)));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<veskBook>\n"
                                     "  <book guid=\"{%1}\" lang=\"%2\" title=\"%2\" viewTitle=\"%2\"/>\n"
                                     "  <sections><section startPageNumber=\"1\" type=\"body\" title=\"S\"><page number=\"1\"/>\n"
                                     "    <p id=\"1\">%3</p><p id=\"2\">%4</p>\n  </section></sections>\n</veskBook>\n")
                          .arg(QLatin1String(book.guid), QLatin1String(book.lang), QString::fromUtf8(book.first),
                               QString::fromUtf8(book.second))
                          .toUtf8());
            out.close();
            ASSERT_GT(importer.ImportBook(path), 0) << importer.LastError().toStdString();
        }
        ASSERT_TRUE(importer.Finish());
    }
    struct Case {
        const char* query;
        bool exact;
        size_t hits;
    };
    const Case cases[] = {
        {"prayer", false, 2}, {"prayers", false, 2}, {"prayer", true, 1}, {"\"their prayer\"", false, 1},
        {"Муса", false, 2},   {"Муса", true, 1},     {"namaz", false, 2}, {"namazlar", true, 0},
    };
    for (const Case& c : cases) {
        state.exact = c.exact;
        ASSERT_EQ(Search(QString::fromUtf8(c.query)), vesk::SearchDone);
        EXPECT_EQ(sink.hits.size(), c.hits) << c.query << (c.exact ? " (exact)" : "");
    }
    state.exact = false;
    Search(QStringLiteral("prayers"));
    ASSERT_EQ(sink.hits.size(), 2u);
    EXPECT_EQ(sink.hits[0].itemNo, 1); // the exact word first
    // A rebuilt index, of the whole library and of one book, keeps them.
    ASSERT_TRUE(vesk::IndexRebuild().Run());
    ASSERT_TRUE(vesk::IndexRebuild().RunBooks({3}));
    for (const char* query : {"prayers", "Мусе", "namazlarını"}) {
        Search(QString::fromUtf8(query));
        EXPECT_EQ(sink.hits.size(), 2u) << query;
    }
}

} // namespace
