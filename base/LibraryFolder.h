#pragma once

#include <QString>

// Which library folder the programs open. The first rule that applies wins:
// the folder named on the command line; the working folder when it holds a
// catalogue (libraries made in place, and the source tree's run script); the
// folder used last, kept in the settings; the user's data folder
// "$XDG_DATA_HOME/Vesk/library".
struct LibraryFolderRules {
    QString option;        // the command line's folder, empty when not given
    QString workingFolder;
    QString remembered;    // the folder used last, empty when none
    QString dataHome;      // $XDG_DATA_HOME, or ~/.local/share
};

enum class LibraryFolderSource { Option, WorkingFolder, Remembered, Default };

struct LibraryFolder {
    QString path;          // absolute, without a trailing "/"
    LibraryFolderSource source = LibraryFolderSource::Default;
};

LibraryFolder ChooseLibraryFolder(const LibraryFolderRules& rules);

// The rules of this process: its working folder, the remembered folder of
// the user settings and the user's data folder.
LibraryFolderRules CurrentLibraryFolderRules(const QString& option);

// Whether the folder holds a catalogue ("Data/data.db").
bool HoldsCatalogue(const QString& folder);

// The folder used last (setting "Settings/LibraryFolder").
QString RememberedLibraryFolder();
void RememberLibraryFolder(const QString& folder);
