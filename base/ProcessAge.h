#pragma once

#include <QtGlobal>

// Milliseconds since this process started, from the kernel's record of its
// start (10 ms steps); -1 when that cannot be read. The start-up figures of
// the desktop program and of its benchmark contender are both taken with it.
qint64 ProcessAgeMs();
