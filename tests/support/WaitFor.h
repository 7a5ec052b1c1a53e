#pragma once

#include <QElapsedTimer>
#include <QTest>

#include <functional>

// Runs the event loop (deferred deletions included) until `done` holds or
// the time is up; false when the time ran out.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}
