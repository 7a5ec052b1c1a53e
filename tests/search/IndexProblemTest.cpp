/*
 * Checks the texts that explain why an index needs a rebuild, in English and in translation. For
 * each case the test removes the index folder, lets the case prepare its broken index, and asks
 * for the problem twice: first with the built-in strings, then with a one-line string table of its
 * own. The detail filled in for %1 is cut out of the English answer and must appear again in the
 * translated one.
 */
#include "search/LibraryCheck.h"

#include "base/DataPaths.h"
#include "base/StringTable.h"
#include "search/IndexLayout.h"
#include "search/IndexManifest.h"
#include "search/IndexWriterHolder.h"
#include "tests/store/LibraryFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

namespace {

class IndexProblemTest : public LibraryFixture {
protected:
    // An index of the given number of items of book 1.
    static void BuildIndex(int items)
    {
        // Items are numbered from 0. With a count of 0 the loop adds nothing and Finish still
        // leaves an index, one without documents.
        vesk::IndexWriterHolder writer;
        ASSERT_TRUE(writer.Open(DataPaths::IndexFolder())) << writer.LastError().toStdString();
        for (int item = 0; item < items; ++item)
            ASSERT_TRUE(writer.Add(*vesk::index::MakeItemDocument(1, item, QStringLiteral("item text"), {}, {})));
        ASSERT_TRUE(writer.Finish()) << writer.LastError().toStdString();
    }

    // The search library's largest file of the index.
    static QString LargestIndexFile()
    {
        // QDir::Size sorts the largest file first, so the first name that passes the filter is the
        // answer.
        for (const QFileInfo& info : QDir(DataPaths::IndexFolder()).entryInfoList(QDir::Files, QDir::Size)) {
            if (info.fileName() != vesk::IndexManifest::kFileName && info.fileName() != QStringLiteral("AnalysisVersion.txt"))
                return info.filePath();
        }
        return QString();
    }
};

struct ProblemCase {
    const char* name;
    std::function<void()> prepare;
    // Missing or outdated indexes are told on every start; damage when the
    // program checks the files.
    bool checksFiles;
    // Key under which the test enters its own translation in the string table.
    int stringId;
    const char* english;
};

// Every reason the starting program gives for offering a rebuild comes in
// the interface language (the built-in English without a module), with the
// file or the search library's error filled in.
TEST_F(IndexProblemTest, EveryReasonIsNamedInTheInterfaceLanguage)
{
    // The missing case prepares nothing, because the loop has just removed the index folder. The
    // unreadable case removes the manifest too, so that the message comes from the failed opening
    // and not from a listed file that is gone.
    const ProblemCase cases[] = {
        {"missing", [] {}, false, 9654, "the search index is missing"},
        {"changed file", [] {
             BuildIndex(2);
             QFile file(LargestIndexFile());
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             QByteArray bytes = file.readAll();
             // XOR with a nonzero mask always changes the byte, and the size stays the same.
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
             file.seek(0);
             file.write(bytes);
         }, true, 9659, "the search index is damaged: its file %1 has changed since it was written"},
        {"missing file", [] {
             BuildIndex(2);
             ASSERT_TRUE(QFile::remove(LargestIndexFile()));
         }, true, 9656, "the search index is damaged: its file %1 is missing"},
        {"no documents", [] { BuildIndex(0); }, true, 9660, "the search index holds no documents"},
        {"unreadable", [] {
             BuildIndex(2);
             const QDir index(DataPaths::IndexFolder());
             ASSERT_TRUE(QFile::remove(index.filePath(vesk::IndexManifest::kFileName)));
             for (const QString& name : index.entryList({QStringLiteral("segments*")}, QDir::Files))
                 ASSERT_TRUE(QFile::remove(index.filePath(name)));
         }, true, 9661, "the search index cannot be read: %1"},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(DataPaths::IndexFolder()).removeRecursively();
        c.prepare();
        const auto problem = c.checksFiles ? vesk::IndexDamage : vesk::IndexProblem;
        const QString english = problem();
        const QString pattern = QString::fromUtf8(c.english);
        const qsizetype at = pattern.indexOf(QStringLiteral("%1"));
        QString filled;
        if (at < 0) {
            EXPECT_EQ(english, pattern);
        } else {
            // The + 2 steps over the characters of %1. For the missing file, the answer must begin
            // with the text up to "its file " and end with " is missing"; what stands between them
            // is the detail.
            const QString before = pattern.left(at), after = pattern.mid(at + 2);
            EXPECT_TRUE(english.startsWith(before) && english.endsWith(after)) << english.toStdString();
            filled = english.mid(before.size(), english.size() - before.size() - after.size());
            EXPECT_FALSE(filled.isEmpty());
        }

        // The literal is split because a hex escape takes in as many hex digits as follow, and the
        // "e" of "eviri" is one. The two escaped bytes are the UTF-8 form of "ç".
        const QByteArray translation = at < 0 ? "\xC3\xA7" "eviri" : "\xC3\xA7" "eviri <%1>";
        SetCurrentStringTable(std::make_shared<StringTable>(StringTable::Parse(QByteArray::number(c.stringId) + '\t' + translation + '\n')));
        const QString translated = problem();
        // The next case expects the built-in English again, so the table goes before anything else
        // is asked.
        SetCurrentStringTable(nullptr);
        EXPECT_EQ(translated, at < 0 ? QStringLiteral("çeviri") : QStringLiteral("çeviri <%1>").arg(filled));
    }
}

} // namespace
