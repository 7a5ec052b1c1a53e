#pragma once

#include <QSettings>

#include <memory>

// The per-user settings store of the program (INI file of organization
// "Vesk"), shared by every part that keeps settings: groups "Settings",
// "Search", "Find" and "Domains/<n>".
std::unique_ptr<QSettings> OpenUserSettings();

// The largest book file the program reads, in bytes: setting
// "Settings/MaxBookFileMB", 1024 MB by default (the largest real books are a
// few tens of megabytes).
qint64 MaxBookFileBytes();
