/*
 * Installs a terminate handler that reports the failed write on stderr and ends the process.
 */
#include "search/FullDiskExit.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

const char* g_program = "vesk";

[[noreturn]] void ExitOnAbort()
{
    std::fprintf(stderr,
                 "%s: a write of the search index failed (not enough space?); what was half done is settled "
                 "when the library is next opened\n",
                 g_program);
    std::_Exit(1);
}

} // namespace

void InstallFullDiskExit(const char* program)
{
    // Only the pointer is kept, so the string must stay valid until the process ends.
    g_program = program;
    std::set_terminate(ExitOnAbort);
}
