#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vesk {

class BookImporter;

// The sample library installed with the programs (the Quran in Arabic with
// English, Russian and Turkish translations): the book files listed in its
// "books.txt" go into library 5, then the library files listed in its
// "libraries.txt" give the libraries their names, groups and books.
class SampleLibrary {
public:
    // Told before each file: how many are done, how many in all, the file.
    // Returning false stops the import.
    using Step = std::function<bool(int done, int total, const QString& file)>;

    // The installed sample of programs in programFolder:
    // "share/vesk-library/sample" beside that folder (a build tree's "bin")
    // or one level further up (an installation's "lib/vesk-library").
    // Empty when there is none.
    static QString Find(const QString& programFolder);

    explicit SampleLibrary(QString folder);

    // Imports every file; the library's catalogue must be open. False when
    // a list cannot be read, a file fails or the import was stopped, with
    // the reasons in LastError().
    bool Import(BookImporter& importer, const Step& step = {});
    const QString& LastError() const { return m_error; }
    // The BookId of the first book imported (the Arabic Quran), 0 when none.
    int FirstBookId() const { return m_firstBookId; }

private:
    bool ReadList(const QString& name, QStringList& files);

    QString m_folder;
    QString m_error;
    int m_firstBookId = 0;
};

} // namespace vesk
