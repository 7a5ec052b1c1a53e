/*
 * Checks the bookmarks file: what the store keeps, refuses and lists, and what it does with a file
 * it cannot use. Each test has a temporary folder and a reporter that collects messages, and it
 * often opens several stores on the same path one after another to see what really reached the
 * disk. Two outcomes of Open are kept apart. A damaged or foreign file is moved aside with one
 * report and an empty store takes its place, while a locked or newer file makes Open fail and
 * stays untouched.
 */
#include "store/BookmarkStore.h"
#include "tests/support/CapturingReporter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>

namespace {

Bookmark Draft(const QString& guid, int32_t bookId, int32_t itemNo, const QString& note = QString())
{
    // Titles and page label stay empty; a test that checks them fills them in itself.
    Bookmark bookmark;
    bookmark.bookGuid = guid;
    bookmark.bookId = bookId;
    bookmark.itemNo = itemNo;
    bookmark.note = note;
    return bookmark;
}

// "guid:item" of each bookmark, in the order listed.
QStringList Places(const std::vector<Bookmark>& bookmarks)
{
    QStringList places;
    for (const Bookmark& bookmark : bookmarks)
        places << QStringLiteral("%1:%2").arg(bookmark.bookGuid).arg(bookmark.itemNo);
    return places;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads like an empty one, so callers that depend on the content
    // check its size first.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncating matters when the new content is shorter, as the old tail would stay behind it. A
    // failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void RunSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    // sqlite3_open creates a file that does not exist, which the case of another program's
    // database relies on.
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A bookmarks file in a folder of its own (made by Open), with the
// reported messages kept.
class BookmarkStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The reporter is set for the whole process, so TearDown takes it away again.
        SetReporter(m_reporter);
    }
    void TearDown() override { SetReporter(nullptr); }

    QString Path() const { return m_folder.filePath(QStringLiteral("Vesk/bookmarks.db")); }

    QTemporaryDir m_folder;
    std::shared_ptr<CapturingReporter> m_reporter = std::make_shared<CapturingReporter>();
};

TEST_F(BookmarkStoreTest, AddRenameRemoveLastBeyondTheStore)
{
    // One second of slack, since a creation time kept in whole seconds could read earlier than the
    // moment taken here.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    int32_t first = 0, second = 0;
    {
        // This store is destroyed at the end of the block, so the next one can know the bookmarks
        // only from the file.
        BookmarkStore store(Path());
        ASSERT_TRUE(store.Open()) << store.LastError().toStdString();
        Bookmark draft = Draft(QStringLiteral("G-1"), 4, 17, QStringLiteral("نية"));
        draft.bookTitle = QStringLiteral("Kitab");
        draft.sectionTitle = QStringLiteral("Bab");
        draft.pageLabel = QStringLiteral("iv");
        first = store.Add(draft);
        second = store.Add(Draft(QStringLiteral("G-1"), 4, 18));
        ASSERT_GT(first, 0) << store.LastError().toStdString();
        ASSERT_GT(second, first);
        EXPECT_TRUE(store.Rename(first, QStringLiteral("renamed")));
        EXPECT_TRUE(store.Remove(second));
    }
    // What was committed is read back by another store on the same file.
    BookmarkStore store(Path());
    ASSERT_TRUE(store.Open());
    const auto found = store.Find(QStringLiteral("G-1"), 17);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, first);
    EXPECT_EQ(found->bookId, 4);
    EXPECT_EQ(found->note, QStringLiteral("renamed"));
    EXPECT_EQ(found->bookTitle, QStringLiteral("Kitab"));
    EXPECT_EQ(found->sectionTitle, QStringLiteral("Bab"));
    EXPECT_EQ(found->pageLabel, QStringLiteral("iv"));
    EXPECT_TRUE(found->created >= before && found->created <= QDateTime::currentDateTimeUtc()) << found->created.toString().toStdString();
    EXPECT_FALSE(store.Find(QStringLiteral("G-1"), 18).has_value());
    // Finding nothing is an ordinary answer and sets no error.
    EXPECT_TRUE(store.LastError().isEmpty());

    // A removed bookmark's id is not given again, and is unknown from then on.
    EXPECT_GT(store.Add(Draft(QStringLiteral("G-1"), 4, 18)), second);
    EXPECT_FALSE(store.Remove(second));
    EXPECT_EQ(store.LastError(), QStringLiteral("no bookmark %1").arg(second));
    EXPECT_FALSE(store.Rename(second, QStringLiteral("x")));
    EXPECT_EQ(store.LastError(), QStringLiteral("no bookmark %1").arg(second));
}

TEST_F(BookmarkStoreTest, RefusesWhatItCannotKeep)
{
    BookmarkStore store(Path());
    // Add reports failure as id 0, and real ids are greater than 0. List gives an empty vector, so
    // LastError is what tells a closed store from an empty one.
    EXPECT_EQ(store.Add(Draft(QStringLiteral("G"), 1, 0)), 0);
    EXPECT_TRUE(store.LastError().contains(QStringLiteral("not open"))) << store.LastError().toStdString();
    EXPECT_TRUE(store.List().empty());
    EXPECT_FALSE(store.LastError().isEmpty());

    ASSERT_TRUE(store.Open());
    // The id is kept because the refusal of a duplicate names the bookmark already there.
    const int32_t kept = store.Add(Draft(QStringLiteral("G"), 1, 5));
    ASSERT_GT(kept, 0);
    struct Case {
        Bookmark draft;
        QString error;
    };
    // The last draft differs in BookId and note but has the same GUID and item 5, and those two
    // make a place.
    const Case cases[] = {
        {Draft(QString(), 1, 5), QStringLiteral("a bookmark needs its book's GUID")},
        {Draft(QStringLiteral("G"), 1, -1), QStringLiteral("item numbers count from 0, not -1")},
        // One bookmark per place, whatever BookId the book had.
        {Draft(QStringLiteral("G"), 2, 5, QStringLiteral("again")), QStringLiteral("item 5 of that book already has bookmark %1").arg(kept)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.Add(c.draft), 0) << c.error.toStdString();
        EXPECT_EQ(store.LastError(), c.error);
    }
    // None of the refused drafts left a row or changed the first one.
    EXPECT_EQ(Places(store.List()), QStringList{QStringLiteral("G:5")});
}

TEST_F(BookmarkStoreTest, ListsBookByBookThenByItem)
{
    BookmarkStore store(Path());
    ASSERT_TRUE(store.Open());
    // Book "B" was imported again under another BookId between its bookmarks:
    // they stay together, where its smaller BookId puts them.
    const Bookmark drafts[] = {Draft(QStringLiteral("C"), 9, 1), Draft(QStringLiteral("B"), 7, 30), Draft(QStringLiteral("A"), 3, 2),
                               Draft(QStringLiteral("B"), 2, 4),  Draft(QStringLiteral("A"), 3, 0), Draft(QStringLiteral("B"), 7, 10)};
    for (const Bookmark& draft : drafts)
        ASSERT_GT(store.Add(draft), 0) << store.LastError().toStdString();
    // Books are ordered by the smallest BookId among their bookmarks: B has 2 (from its item 4), A
    // has 3 and C has 9, so B comes first although its other bookmarks say 7. Items compare as
    // numbers, which puts 4 before 10.
    EXPECT_EQ(Places(store.List()), (QStringList{QStringLiteral("B:4"), QStringLiteral("B:10"), QStringLiteral("B:30"), QStringLiteral("A:0"),
                                                 QStringLiteral("A:2"), QStringLiteral("C:1")}));
    EXPECT_EQ(Places(store.List(QStringLiteral("B"))), (QStringList{QStringLiteral("B:4"), QStringLiteral("B:10"), QStringLiteral("B:30")}));
    EXPECT_TRUE(store.List(QStringLiteral("none")).empty());
    EXPECT_TRUE(store.LastError().isEmpty());
}

// Each case's file takes the place of the store's file before it opens.
TEST_F(BookmarkStoreTest, DamagedFileIsMovedAsideForAnEmptyStore)
{
    // Fills a real store and then spoils it. The inner block closes the store first, so that the
    // bytes read are the finished file.
    const auto damagedStore = [this] {
        {
            BookmarkStore store(Path());
            ASSERT_TRUE(store.Open());
            for (int item = 0; item < 50; ++item)
                ASSERT_GT(store.Add(Draft(QStringLiteral("G"), 1, item, QString(200, u'x'))), 0);
        }
        QByteArray bytes = ReadAll(Path());
        // The patch covers bytes 4096 to 12287, so the file must be longer than that. The first
        // 4096 bytes stay whole, which leaves a valid database header, and the damage shows only
        // when the later pages are checked.
        ASSERT_GT(bytes.size(), 3 * 4096);
        // The pages after the schema's: the bookmarks' b-tree.
        bytes.replace(4096, 2 * 4096, QByteArray(2 * 4096, '\xA5'));
        WriteAll(Path(), bytes);
    };
    struct Case {
        const char* name;
        std::function<void()> make;
        QString reason;
    };
    // The three differ in how far they get: the first is no database, the second has a good header
    // over bad pages, and the third is a sound database with someone else's table.
    const Case cases[] = {
        {"text", [this] { WriteAll(Path(), QByteArray("these are no bookmarks\n").repeated(300)); }, QStringLiteral("is not a readable database")},
        {"damaged pages", damagedStore, QStringLiteral("is damaged")},
        {"another program's database", [this] { RunSql(Path(), "CREATE TABLE Notes (Text TEXT); INSERT INTO Notes VALUES ('mine');"); },
         QStringLiteral("is not a bookmarks file")},
    };
    QStringList asides;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store has not made its folder yet in the first round, and neither WriteAll nor
        // RunSql creates one.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path()).absolutePath()));
        // The round before left a working store here. Without removing it, RunSql would add its
        // table to a real bookmarks file.
        QFile::remove(Path());
        c.make();
        // Taken before Open, to show below that the file moved aside is the same byte for byte.
        const QByteArray damaged = ReadAll(Path());
        m_reporter->messages.clear();

        BookmarkStore store(Path());
        ASSERT_TRUE(store.Open()) << store.LastError().toStdString();
        const QString aside = store.MovedAsidePath();
        EXPECT_TRUE(aside.startsWith(Path() + QStringLiteral(".damaged-"))) << aside.toStdString();
        // The rounds follow within moments of each other, so the name must be unique even then, or
        // one damaged file would replace another.
        EXPECT_FALSE(asides.contains(aside));
        asides << aside;
        EXPECT_EQ(ReadAll(aside), damaged);
        ASSERT_EQ(m_reporter->messages.size(), 1);
        const QString& message = m_reporter->messages.first();
        EXPECT_TRUE(message.contains(Path() + QStringLiteral(" ") + c.reason)) << message.toStdString();
        EXPECT_TRUE(message.contains(aside)) << message.toStdString();

        // The new store starts empty and can be written to at once.
        EXPECT_TRUE(store.List().empty());
        EXPECT_GT(store.Add(Draft(QStringLiteral("G"), 1, 1)), 0) << store.LastError().toStdString();
    }
    // The files moved aside before are all still there.
    for (const QString& aside : asides)
        EXPECT_TRUE(QFileInfo::exists(aside)) << aside.toStdString();
}

// A file that may be sound but cannot be used now is neither moved nor changed.
TEST_F(BookmarkStoreTest, FileInUseOrFromANewerVersionIsLeftAlone)
{
    {
        BookmarkStore store(Path());
        ASSERT_TRUE(store.Open());
        ASSERT_GT(store.Add(Draft(QStringLiteral("G"), 1, 1)), 0);
    }
    // A second connection that stays open over both cases and brings the file into the state each
    // needs.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(Path().toUtf8().constData(), &holder), SQLITE_OK);
    struct Case {
        const char* name;
        const char* holderSql;
        QString error;
    };
    // The order matters: the second case first puts the version back to 1. That happens before
    // BEGIN, so it is already committed and survives the ROLLBACK below, and the last Open finds a
    // version it accepts.
    const Case cases[] = {
        {"newer", "PRAGMA user_version = 2;", QStringLiteral("written by a newer version")},
        {"locked", "PRAGMA user_version = 1; BEGIN EXCLUSIVE;", QStringLiteral("database is locked")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(sqlite3_exec(holder, c.holderSql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(holder);
        BookmarkStore store(Path());
        EXPECT_FALSE(store.Open());
        EXPECT_FALSE(store.IsOpen());
        EXPECT_TRUE(store.LastError().contains(c.error)) << store.LastError().toStdString();
        EXPECT_TRUE(store.MovedAsidePath().isEmpty());
        // Nothing was moved, so there is nothing to report; the caller learns the reason from
        // LastError.
        EXPECT_TRUE(m_reporter->messages.isEmpty()) << m_reporter->messages.join(u'\n').toStdString();
    }
    // Ends the exclusive lock, without which the last Open would fail like the one in the loop.
    sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // No copy moved aside and no other file may be left next to the original.
    EXPECT_EQ(QDir(QFileInfo(Path()).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("bookmarks.db")});
    BookmarkStore store(Path());
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(Places(store.List()), QStringList{QStringLiteral("G:1")});
}

} // namespace
