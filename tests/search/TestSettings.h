#pragma once

#include "base/UserSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// Points the per-user settings of this test program at a temporary folder
// (once, before the first settings access) and returns that store.
inline std::unique_ptr<QSettings> TestUserSettings()
{
    static QTemporaryDir folder;
    static const bool pointed = qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    (void)pointed;
    return OpenUserSettings();
}
