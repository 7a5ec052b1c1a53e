#include "app/window/CFirstPageTimer.h"

#include "base/ProcessAge.h"
#include "render/view/VirtualHtmlEditBase.h"

#include <QCoreApplication>
#include <QJsonValue>

#include <cstdio>
#include <memory>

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
            std::printf("first page: %lld ms\n", static_cast<long long>(ProcessAgeMs()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
}
