/*
 * Holds one process-wide LANGID; the right-to-left test uses its low 10 bits, so 1065 counts as
 * 41.
 */
#include "base/InterfaceLanguage.h"

namespace {

int32_t g_langId = 1033;

} // namespace

int32_t InterfaceLanguage::Get()
{
    return g_langId;
}

void InterfaceLanguage::Set(int32_t langId)
{
    g_langId = langId;
}

bool IsRightToLeftLanguage(int32_t langId)
{
    const int32_t primary = InterfaceLanguage::PrimaryOf(langId);
    return primary == 1 || primary == 41;
}
