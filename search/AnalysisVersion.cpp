#include "search/AnalysisVersion.h"

#include "store/DataFolderFiles.h"

#include <CLucene.h>

#include <QDir>
#include <QFile>

namespace vesk {

namespace {

const QString& kVersionFile = DataFolderFiles::kIndexVersionFile;

// Whether the folder holds an index; the search library lists the folder.
bool HoldsIndex(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    try {
        return CL_NS(index)::IndexReader::indexExists(path.constData());
    } catch (CLuceneError&) {
        return false;
    }
}

// The version the folder's file names; 1 without a readable one (an index
// made before the file existed).
int RecordedVersion(const QString& folder)
{
    QFile file(QDir(folder).filePath(kVersionFile));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    bool ok = false;
    const int version = file.readAll().trimmed().toInt(&ok);
    return ok && version > 0 ? version : 1;
}

} // namespace

int IndexAnalysisVersion(const QString& folder)
{
    return HoldsIndex(folder) ? RecordedVersion(folder) : 0;
}

bool IsIndexOutdated(const QString& folder)
{
    // The file first: for an index of this version, as nearly every one is,
    // the folder then need not be listed.
    return RecordedVersion(folder) != kAnalysisVersion && HoldsIndex(folder);
}

bool WriteAnalysisVersion(const QString& folder)
{
    return DataFolderFiles::WriteAtomically(QDir(folder).filePath(kVersionFile), QByteArray::number(kAnalysisVersion) + '\n');
}

} // namespace vesk
