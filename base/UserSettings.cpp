/*
 * Opens a new QSettings object on the same file at each call, and derives the book size limit from
 * it.
 */
#include "base/UserSettings.h"

std::unique_ptr<QSettings> OpenUserSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Vesk"), QStringLiteral("Vesk"));
}

qint64 MaxBookFileBytes()
{
    constexpr qint64 kDefaultMB = 1024;
    bool ok = false;
    const qint64 mb = OpenUserSettings()->value(QStringLiteral("Settings/MaxBookFileMB"), kDefaultMB).toLongLong(&ok);
    // Zero, negative or non-numeric values give 1024 MB, 1073741824 bytes.
    return (ok && mb > 0 ? mb : kDefaultMB) * 1024 * 1024;
}
