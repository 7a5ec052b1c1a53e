#pragma once

#include "base/StringTable.h"

#include <QLibrary>
#include <QString>

#include <memory>

// A loaded language module: a shared object that exports
//   int ChkLangDllAppName(const char* appName)   nonzero for "VeskLibStd"
//   int GetLangDllVersion(int, int)              100
//   const char* GetLangDllStrings()              its string table as UTF-8
// The module stays loaded while the object lives.
class LanguageModule {
public:
    enum class Status { Accepted, LoadFailed, Rejected };

    // Loads and checks the module at `path`; `status` tells why it failed.
    static std::unique_ptr<LanguageModule> Load(const QString& path, Status* status);

    ~LanguageModule();
    LanguageModule(const LanguageModule&) = delete;
    LanguageModule& operator=(const LanguageModule&) = delete;

    std::shared_ptr<const StringTable> Strings() const { return m_strings; }

private:
    explicit LanguageModule(const QString& path);

    QLibrary m_library;
    std::shared_ptr<const StringTable> m_strings;
};
