#include "app/window/CFirstPageTimer.h"

#include "render/view/VirtualHtmlEditBase.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonValue>

#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace {

constexpr char kVariable[] = "VESK_TIME_FIRST_PAGE";

// The page's items reach the screen with the frame after their DOM update:
// when the second animation frame starts, the first of them has been painted.
const QString kTwoFrames = QStringLiteral(
    "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))");

} // namespace

bool CFirstPageTimer::Enabled()
{
    return !qEnvironmentVariableIsEmpty(kVariable);
}

void CFirstPageTimer::Watch(CCVirtualHtmlEditBase* view)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(view, &CCVirtualHtmlEditBase::WindowUpdated, view, [view, connection] {
        if (view->GetLastLoadedItem() < 0)
            return;
        QObject::disconnect(*connection);
        view->RunScript(kTwoFrames, [](const QJsonValue& painted) {
            static bool reported = false;
            if (reported || !painted.toBool())
                return;
            reported = true;
            std::printf("first page: %lld ms\n", static_cast<long long>(CFirstPageTimer::ProcessAgeMs()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
}

qint64 CFirstPageTimer::ProcessAgeMs()
{
    // Field 22 of /proc/self/stat is the start time in clock ticks after
    // boot; the command name before it may hold blanks, so count from its ')'.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTimeAfterName = 22 - 3;
    bool ok = false;
    const qint64 startTicks = fields.value(kStartTimeAfterName).toLongLong(&ok);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!ok || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const qint64 nowMs = static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    return nowMs - startTicks * 1000 / ticksPerSecond;
}
