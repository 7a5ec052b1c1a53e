/*
 * Prints the age of the process once a watched book view has shown its first page, then ends the
 * event loop with code 0.
 */
#include "app/window/CFirstPageTimer.h"

#include "app/window/PageShown.h"
#include "base/ProcessAge.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr char kVariable[] = "VESK_TIME_FIRST_PAGE";

} // namespace

bool CFirstPageTimer::Enabled()
{
    return !qEnvironmentVariableIsEmpty(kVariable);
}

void CFirstPageTimer::Watch(CCVirtualHtmlEditBase* view)
{
    WhenPageShown(view, [] {
        // One flag serves the callbacks of every watched view, so a later page prints nothing.
        static bool reported = false;
        if (reported)
            return;
        reported = true;
        std::printf("first page: %lld ms\n", static_cast<long long>(ProcessAgeMs()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}
