#include "textutil/LanguageTable.h"

#include "base/StringTable.h"
#include "textutil/LanguageNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString WithExtension(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    const QString stem = info.completeSuffix().isEmpty() ? path : path.left(path.size() - info.suffix().size() - 1);
    return stem + extension;
}

} // namespace

void LanguageTable::Build(const QString& programFolder)
{
    m_programFolder = programFolder;
    m_entries.clear();

    const QString folderName = LoadString(4032);  // "Langs/"
    const QString prefix = LoadString(4033);      // "VeskAlQesmarLib."
    const QString extension = LoadString(4034);   // "so"
    const QDir folder(QDir(programFolder).filePath(folderName));
    const QStringList names = folder.entryList({prefix + QStringLiteral("*.") + extension}, QDir::Files | QDir::Hidden, QDir::Unsorted);

    for (const QString& name : names) {
        const QString title = name.left(name.size() - extension.size() - 1);
        if (title.isEmpty() || title == u"." || !title.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const int langId = LangIdFromCode(title.mid(prefix.size()));
        if (langId < 0 || m_entries.count(langId))
            continue;
        LanguageEntry entry;
        entry.modulePath = folderName + name;
        entry.rightToLeft = IsRightToLeftLanguage(langId);
        entry.displayName = LanguageDisplayName(langId, langId);
        m_entries.emplace(langId, std::move(entry));
    }
    if (!m_entries.count(1033)) {
        LanguageEntry english;
        english.displayName = LanguageDisplayName(1033, 1033);
        m_entries.emplace(1033, std::move(english));
    }
}

LanguageEntry* LanguageTable::Find(int langId)
{
    const auto it = m_entries.find(langId & 0xFFFF);
    return it == m_entries.end() ? nullptr : &it->second;
}

QString LanguageTable::ModuleFile(const LanguageEntry& entry) const
{
    return QDir(m_programFolder).filePath(entry.modulePath);
}

QString LanguageTable::HelpFile(const LanguageEntry& entry, const QString& programFile) const
{
    return WithExtension(entry.IsBuiltIn() ? programFile : ModuleFile(entry), LoadString(4036));
}
