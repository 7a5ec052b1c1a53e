#include "app/window/CSplashScreenEx.h"

#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The fades play on the event loop; the splash still goes once they end,
// whether the fade-out is waited for or not, and a fade-out that starts
// during the fade-in takes over from it.
TEST(SplashScreenTest, FadeOutHidesTheSplash)
{
    for (const bool wait : {true, false}) {
        for (const bool fadeInDone : {true, false}) {
            SCOPED_TRACE(testing::Message() << "wait " << wait << ", fade-in done " << fadeInDone);
            QPixmap picture(120, 80);
            picture.fill(Qt::white);
            CSplashScreenEx splash(picture, QStringLiteral("Vesk"), Qt::black);
            splash.FadeIn();
            EXPECT_TRUE(splash.isVisible());
            if (fadeInDone) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return splash.windowOpacity() == 1.0; }));
            }
            splash.FadeOut(wait);
            if (wait) {
                EXPECT_FALSE(splash.isVisible());
            } else {
                EXPECT_TRUE(splash.isVisible());
                EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }));
            }
            EXPECT_EQ(splash.windowOpacity(), 0.0);
        }
    }
}

} // namespace
