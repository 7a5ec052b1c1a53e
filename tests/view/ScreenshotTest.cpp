#include "ViewTestSupport.h"

#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// Writes pictures of book windows for a person to look at, when
// VESK_SCREENSHOT_DIR names a folder; otherwise there is nothing to do.
TEST(Screenshot, PagedViewWithArabicText)
{
    const QString folder = qEnvironmentVariable("VESK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VESK_SCREENSHOT_DIR is not set";
    ProbeView view;
    auto source = std::make_shared<SyntheticSource>(100);
    for (int n = 0; n < 100; ++n)
        source->extra[n] = QStringLiteral("<p style=\"font-family: 'Traditional Arabic'; font-size: 22px; font-weight: bold;\" dir=rtl>"
                                          "\u0628\u0650\u0633\u0652\u0645\u0650 \u0627\u0644\u0644\u0651\u064e\u0647\u0650 "
                                          "\u0627\u0644\u0631\u0651\u064e\u062d\u0652\u0645\u064e\u0646\u0650 "
                                          "\u0627\u0644\u0631\u0651\u064e\u062d\u0650\u064a\u0645\u0650</p>");
    ASSERT_TRUE(WaitFor([&] { return view.IsReady(); }));
    view.SetSource(100, source, 0);
    WaitIdle(view);
    QTest::qWait(500);
    ASSERT_TRUE(view.grab().save(QDir(folder).filePath(QStringLiteral("paged-view.png"))));
}

} // namespace
