// A language module of the Vesk library program: the string table of one
// interface language and the two functions the program checks before it
// accepts the module.
#include <cstring>

extern const unsigned char kVeskLangStrings[];

#define VESK_EXPORT extern "C" __attribute__((visibility("default")))

#ifndef VESK_LANG_OMIT_NAME_CHECK
VESK_EXPORT int ChkLangDllAppName(const char* appName)
{
    return appName != nullptr && std::strcmp(appName, "VeskLibStd") == 0;
}
#endif

VESK_EXPORT int GetLangDllVersion(int, int)
{
    return VESK_LANG_VERSION;
}

VESK_EXPORT const char* GetLangDllStrings()
{
    return reinterpret_cast<const char*>(kVeskLangStrings);
}
