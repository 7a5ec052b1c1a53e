/*
 * Loads a shared object, accepts it only if its name check and version fit, and parses its string
 * table, so that a caller gets either an accepted module or null with a status.
 */
#include "textutil/LanguageModule.h"

namespace {

using CheckNameFn = int (*)(const char*);
using VersionFn = int (*)(int, int);
using StringsFn = const char* (*)();

constexpr int kModuleVersion = 100;

} // namespace

LanguageModule::LanguageModule(const QString& path)
    : m_library(path)
{
}

LanguageModule::~LanguageModule()
{
    if (m_library.isLoaded())
        m_library.unload();
}

std::unique_ptr<LanguageModule> LanguageModule::Load(const QString& path, Status* status)
{
    std::unique_ptr<LanguageModule> module(new LanguageModule(path));
    if (!module->m_library.load()) {
        *status = Status::LoadFailed;
        return nullptr;
    }
    const auto checkName = reinterpret_cast<CheckNameFn>(module->m_library.resolve("ChkLangDllAppName"));
    const auto version = reinterpret_cast<VersionFn>(module->m_library.resolve("GetLangDllVersion"));
    const auto strings = reinterpret_cast<StringsFn>(module->m_library.resolve("GetLangDllStrings"));
    // The null tests come first, as the calls after them go through these pointers. Returning from
    // here destroys the module, which unloads the library.
    if (!checkName || !version || checkName("VeskLibStd") == 0 || version(0, 0) != kModuleVersion) {
        *status = Status::Rejected;
        return nullptr;
    }
    // The strings are optional: without the export, or with null from it, the table is parsed from
    // empty text.
    const char* text = strings ? strings() : nullptr;
    module->m_strings = std::make_shared<StringTable>(StringTable::Parse(QByteArray(text ? text : "")));
    *status = Status::Accepted;
    return module;
}
