/*
 * Picks the library folder by trying candidates in a fixed order, and returns the path together
 * with the rule that chose it. One function gathers the inputs from the process and the settings;
 * the choice itself works on those plain values and touches the disk only to test folders.
 */
#include "base/LibraryFolder.h"

#include "base/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kRememberedKey = QStringLiteral("Settings/LibraryFolder");

QString Absolute(const QString& folder)
{
    // A relative path is resolved against the working folder of this moment, so a remembered
    // folder still holds when a later start has another one.
    return QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace

bool HoldsCatalogue(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("Data/data.db"))).isFile();
}

LibraryFolder ChooseLibraryFolder(const LibraryFolderRules& rules)
{
    // Taken without a look at the disk, so the result need not exist yet.
    if (!rules.option.isEmpty())
        return {Absolute(rules.option), LibraryFolderSource::Option};
    if (!rules.workingFolder.isEmpty() && HoldsCatalogue(rules.workingFolder))
        return {Absolute(rules.workingFolder), LibraryFolderSource::WorkingFolder};
    // A remembered folder that was removed since is forgotten.
    if (!rules.remembered.isEmpty() && QFileInfo(rules.remembered).isDir())
        return {Absolute(rules.remembered), LibraryFolderSource::Remembered};
    return {Absolute(QDir(rules.dataHome).filePath(QStringLiteral("Vesk/library"))), LibraryFolderSource::Default};
}

LibraryFolderRules CurrentLibraryFolderRules(const QString& option)
{
    return {option, QDir::currentPath(), RememberedLibraryFolder(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
}

QString RememberedLibraryFolder()
{
    return OpenUserSettings()->value(kRememberedKey).toString();
}

void RememberLibraryFolder(const QString& folder)
{
    OpenUserSettings()->setValue(kRememberedKey, Absolute(folder));
}
