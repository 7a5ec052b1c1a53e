#pragma once

#include "textutil/LanguageModule.h"

#include <QString>

#include <map>
#include <memory>

// One interface language: its module (empty path for the built-in English
// entry, which is served by the program's own strings), the loaded module
// once the language has been switched to, its direction and its own name.
struct LanguageEntry {
    QString modulePath; // relative to the program's folder, "Langs/VeskAlQesmarLib.<CODE>.so"
    std::shared_ptr<LanguageModule> module;
    bool rightToLeft = false;
    QString displayName;

    bool IsBuiltIn() const { return modulePath.isEmpty(); }
};

// The interface languages found at start-up, ordered by LANGID.
class LanguageTable {
public:
    // Scans `programFolder`/Langs for modules named after the pattern built
    // from strings 4032-4034; files with unknown codes and folders are skipped,
    // and the first module found for a LANGID wins. Adds the built-in English
    // entry when no module maps to 1033.
    void Build(const QString& programFolder);

    const std::map<int, LanguageEntry>& Entries() const { return m_entries; }
    LanguageEntry* Find(int langId);

    // Absolute path of an entry's module.
    QString ModuleFile(const LanguageEntry& entry) const;
    // The help page of a language: its module path (the program's own path
    // for the built-in entry) with the extension replaced by string 4036.
    QString HelpFile(const LanguageEntry& entry, const QString& programFile) const;

private:
    QString m_programFolder;
    std::map<int, LanguageEntry> m_entries;
};
