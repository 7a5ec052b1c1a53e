/*
 * Gives each importer test an open catalogue and closes it again afterwards, with helpers that
 * count what an import left behind. Rows are counted through the shared Database instance, so the
 * catalogue must be open; documents are counted through an index reader of their own, so an index
 * must already exist on disk.
 */
#pragma once

#include "IndexFixture.h"

#include "search/BookImporter.h"
#include "search/SampleLibrary.h"
#include "store/CatalogueFile.h"
#include "store/Cursor.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <CLucene.h>

#include <QDir>
#include <QFile>

#include <memory>

// A library of the test sample books, imported in a test folder: the
// fixture of the importer's tests.
namespace import_test {

inline const QString kSample = QStringLiteral(VESK_TEST_DATA "/search-sample");

inline QStringList SampleBooks()
{
    QFile list(kSample + QStringLiteral("/books.txt"));
    list.open(QIODevice::ReadOnly);
    QStringList files;
    for (const QByteArray& line : list.readAll().split('\n')) {
        // The text after the last newline splits off as an empty line, which would otherwise
        // become a path to the folder itself.
        if (!line.trimmed().isEmpty())
            files << kSample + u'/' + QString::fromUtf8(line.trimmed());
    }
    return files;
}

inline int RowCount(const QString& table)
{
    Statement statement(Database::Instance(), QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table));
    Cursor cursor(statement);
    // Stays -1 when the query gives no row, so a failure differs from an empty table, which counts
    // 0.
    int32_t count = -1;
    if (cursor.Step())
        cursor.ReadInt(0, count);
    return count;
}

inline int IndexDocuments()
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(DataPaths::IndexFolder()));
    // A reader sees the index as it was when opened, so each call opens a new one; numDocs()
    // leaves out deleted documents.
    std::unique_ptr<CL_NS(index)::IndexReader> reader(CL_NS(index)::IndexReader::open(path.constData()));
    const int count = reader->numDocs();
    reader->close();
    return count;
}

} // namespace import_test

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
        vesk::SampleLibrary sample(import_test::kSample);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(sample.Import(importer)) << sample.LastError().toStdString();
        EXPECT_EQ(sample.FirstBookId(), 1);
    }
};
