#pragma once

#include <QString>

class QSettings;

// The application's settings record, kept in the "Settings" group of the
// per-user settings store. Loading reads the values in a fixed order because
// the defaults of the later values depend on the earlier ones.
struct AppSettings {
    bool fieldChooser = false;
    bool groupByBox = true;
    bool reportPreview = true;
    bool rightToLeft = false; // follows the interface language, never stored
    QString library;          // string 12 until loaded
    int libraryMode = 1;
    int selectedCss = 0;
    int applicationLanguage = 0;
    int calendarType = 0;
    // How a copy of book text carries its reference: 0 not at all, 1 as plain
    // text only, 2 as HTML with its plain text (setting "CopyReference").
    int copyReference = 2;

    AppSettings();

    // `settings` is positioned at the store's top level; the group is entered here.
    // `defaultLanguage` applies when no interface language is stored.
    void Load(QSettings& settings, int defaultLanguage);
    void Save(QSettings& settings) const;
};

// Default calendar of an interface language: 2 (Hijri) for Arabic, 3 (Shamsi)
// for Farsi, 0 (Gregorian) otherwise.
int DefaultCalendarType(int langId);
