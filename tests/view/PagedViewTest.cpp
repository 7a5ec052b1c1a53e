/*
 * Drives a live web page that shows a long list through a small window of loaded items, with
 * placeholders standing in for the rest. Tests act on the view or scroll its page by script, wait
 * until it is idle, then compare a snapshot of the page with what the view itself reports. The
 * fixture's tests share one view and one source, both set up by Open. Tests that need a view
 * before it is ready, or while it is being destroyed, build their own.
 */
#include "ViewTestSupport.h"

#include "render/engine/ExternalObject.h"
#include "render/engine/WebView.h"
#include "render/view/PagerBridge.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PagedViewTest : public ::testing::Test {
protected:
    // A fatal assertion in here leaves only this helper, not the calling test. The final wait lets
    // the first fill settle, so a snapshot may be taken as soon as it returns.
    void Open(int count, int itemHeight = 100, int start = 0)
    {
        source = std::make_shared<SyntheticSource>(count);
        ASSERT_TRUE(WaitFor([&] { return view.IsReady(); })) << "ready state " << view.ReadyState();
        view.SetSource(itemHeight, source, start);
        WaitIdle(view);
    }

    // Checks the window invariant: contiguous items first..last, placeholders
    // carrying first - 1 and last + 1 and heights standing for the rest.
    void ExpectWindowInvariant()
    {
        const WindowSnapshot w = Snapshot(view);
        // Taking the first id below needs a non-empty list, so this check cannot serve a source
        // without items.
        ASSERT_FALSE(w.ids.isEmpty());
        // Drops the four letters of "para", so "para300" gives 300.
        const int first = w.ids.first().mid(4).toInt();
        for (int i = 0; i < w.ids.size(); ++i)
            ASSERT_EQ(w.ids[i], QStringLiteral("para%1").arg(first + i));
        const int last = first + static_cast<int>(w.ids.size()) - 1;
        const int count = source->GetItemCount();
        // Asked of the view rather than taken from Open, because long lists get a smaller height
        // than the one passed in.
        const int h = view.ItemHeight();
        // With 1000 items of height 100 and para300 to para311 loaded, the placeholders carry 299
        // and 312, and their heights are 30000 and 68800.
        EXPECT_EQ(w.beforePara, QString::number(first - 1));
        EXPECT_EQ(w.afterPara, QString::number(last + 1));
        EXPECT_EQ(w.beforeHeight, first * h);
        EXPECT_EQ(w.afterHeight, (count - last - 1) * h);
        EXPECT_EQ(view.GetFirstLoadedItem(), first);
        EXPECT_EQ(view.GetLastLoadedItem(), last);
    }

    ProbeView view;
    // Kept beside the view so that a test can slow down or count the fetches after handing the
    // source over.
    std::shared_ptr<SyntheticSource> source;
};

TEST(PagedViewHeight, CapsTheVirtualHeight)
{
    struct Case {
        int height, count, expected;
    };
    // The expected values fit a total of 4,800,000: 48000 items may keep 100, 48001 give 99.998,
    // cut to 99, and ten million give 0.48, cut to 0. A count of zero leaves the height alone, and
    // a negative height becomes 0.
    const Case cases[] = {
        { 100, 1000, 100 },
        { 100, 48000, 100 },
        { 100, 48001, 99 },
        { 100, 100000, 48 },
        { 100, 0, 100 },
        { -5, 10, 0 },
        { 100, 10000000, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCVirtualHtmlEditBase::CappedItemHeight(c.height, c.count), c.expected)
            << c.height << " x " << c.count;
}

TEST(PagedViewStates, ReachesReadyThroughTheShellPageStates)
{
    ProbeView fresh;
    std::vector<int> states;
    // Connected before the event loop runs. The whole list is compared below, so a skipped,
    // repeated or reordered state fails.
    QObject::connect(&fresh, &CCVirtualHtmlEditBase::ReadyStateChanged, [&](int s) { states.push_back(s); });
    ASSERT_TRUE(WaitFor([&] { return fresh.IsReady(); }));
    EXPECT_EQ(states, (std::vector<int>{ 2, 3, 4 }));
    // The children collection has no map of its own, so the array's is borrowed.
    const QJsonObject shell = Js(fresh, QStringLiteral(
        "(function () { var b = document.body, ids = [].map.call(b.children, function (e) { return e.id; });"
        " return { overflow: b.style.overflow, ids: ids.join(','), zoom: getZoom(),"
        "   beforeFont: getComputedStyle(document.getElementById('beforeElement')).fontSize }; })()"))
                                  .toObject();
    // Always a vertical scroll bar; a horizontal one only for text wider than the window.
    EXPECT_EQ(shell.value("overflow").toString(), "auto scroll");
    EXPECT_EQ(shell.value("ids").toString(), "beforeElement,mainElement,afterElement");
    EXPECT_EQ(shell.value("zoom").toString(), "");
    EXPECT_EQ(shell.value("beforeFont").toString(), "0px");
}

TEST_F(PagedViewTest, OpeningShowsTheFirstItemsAndPlaceholders)
{
    Open(1000);
    ExpectWindowInvariant();
    const WindowSnapshot w = Snapshot(view);
    EXPECT_EQ(w.ids.first(), "para0");
    EXPECT_EQ(w.beforePara, "-1");
    EXPECT_EQ(view.GetTopItem(), 0);
    // The loaded items cover the screen.
    EXPECT_GE(w.scrollHeight - w.afterHeight, w.clientHeight);
    // Only the items needed were fetched.
    EXPECT_LT(source->fetches, 60);
}

TEST(PagedViewStates, SourceSetBeforeReadyIsShownWhenReady)
{
    ProbeView early;
    auto items = std::make_shared<SyntheticSource>(50);
    // Called with no wait after construction: the view has to keep both the source and the start
    // item until its page is ready.
    early.SetSource(100, items, 7);
    ASSERT_TRUE(WaitFor([&] { return early.IsReady(); }));
    WaitIdle(early);
    EXPECT_EQ(early.GetTopItem(), 7);
}

TEST_F(PagedViewTest, GoToItemPastTheEndShowsTheLastItem)
{
    Open(1000);
    view.GoToItem(1010);
    WaitIdle(view);
    ExpectWindowInvariant();
    const WindowSnapshot w = Snapshot(view);
    EXPECT_EQ(w.ids.last(), "para999");
    EXPECT_EQ(w.afterPara, "1000");
    // At the very end the two sides are equal. One pixel is allowed because scroll positions can
    // be fractional.
    EXPECT_GE(w.scrollTop + w.clientHeight, w.scrollHeight - 1);
}

TEST_F(PagedViewTest, GoToItemPutsTheItemAtTheTop)
{
    Open(1000);
    view.GoToItem(300);
    WaitIdle(view);
    ExpectWindowInvariant();
    EXPECT_EQ(view.GetTopItem(), 300);
    // A jump loads nothing above its target, so the window begins with the item itself.
    EXPECT_EQ(view.GetFirstLoadedItem(), 300);
    // At the top of the window, below at most its first paragraph's margin.
    const double top = ItemViewportTop(view, 300);
    EXPECT_GE(top, 0.0);
    EXPECT_LT(top, 20.0);
    view.GoToItem(-4);
    WaitIdle(view);
    EXPECT_EQ(view.GetTopItem(), 0);
}

TEST_F(PagedViewTest, JumpIntoTheLowerPlaceholderRebuildsAroundTheEstimate)
{
    Open(1000);
    const WindowSnapshot w = Snapshot(view);
    // The lower placeholder is the last block of the page, so taking its height from the full
    // height gives the place where it starts.
    const int afterTop = w.scrollHeight - w.afterHeight;
    const int afterPara = w.afterPara.toInt();
    // The extra 30 pixels are less than one item of 100, so the estimate rounds down to exactly
    // 400 items past the placeholder's first. Were that 12, the window would start at 412.
    const int top = afterTop + 400 * view.ItemHeight() + 30;
    ScrollTo(view, top);
    WaitIdle(view);
    ExpectWindowInvariant();
    const int expected = afterPara + 400;
    EXPECT_EQ(view.GetFirstLoadedItem(), expected);
    EXPECT_EQ(view.GetTopItem(), expected);
}

TEST_F(PagedViewTest, JumpIntoTheUpperPlaceholderRebuildsAroundTheEstimate)
{
    Open(1000);
    view.GoToItem(900);
    WaitIdle(view);
    // Position 25010 lies well inside the upper placeholder, which is 90000 high with item 900
    // first. Divided by 100 it gives item 250.
    ScrollTo(view, 250 * view.ItemHeight() + 10);
    WaitIdle(view);
    ExpectWindowInvariant();
    EXPECT_EQ(view.GetFirstLoadedItem(), 250);
}

TEST_F(PagedViewTest, DraggingToTheBottomShowsTheLastItem)
{
    Open(100000);
    EXPECT_EQ(view.ItemHeight(), 48);
    const WindowSnapshot w = Snapshot(view);
    // This is past the largest scroll position, and the browser limits it to the full height less
    // the visible height.
    ScrollTo(view, w.scrollHeight);
    WaitIdle(view);
    ExpectWindowInvariant();
    EXPECT_EQ(view.GetLastLoadedItem(), 99999);
    // Taken afresh, since the rebuild replaced estimated heights with real ones.
    const WindowSnapshot end = Snapshot(view);
    EXPECT_GE(end.scrollTop + end.clientHeight, end.scrollHeight - 1);
}

// A drag of the scroll bar's thumb to the bottom as the page sees it: scroll
// positions one after another while the program is slow to hand out items.
// The view must settle at the end of the book, not on a place the drag passed.
TEST_F(PagedViewTest, ADragToTheBottomLandsOnTheLastItem)
{
    Open(5000);
    // Slows the fetches so that scroll positions, set every 5 ms below, can arrive while items are
    // still being handed out.
    source->fetchDelayMs = 4;
    const WindowSnapshot start = Snapshot(view);
    const int end = start.scrollHeight - start.clientHeight;
    // Returns at once while the timer goes on, 40 steps in about 200 ms. The positions are
    // computed from the layout at the start, even if the page's height changes on the way.
    Js(view, QStringLiteral("(function () { var s = document.scrollingElement, i = 0; window.dragDone = false;"
                            " var t = setInterval(function () { ++i; s.scrollTop = Math.round(%1 * i / 40);"
                            " if (i >= 40) { clearInterval(t); window.dragDone = true; } }, 5); return 0; })()")
                 .arg(end));
    ASSERT_TRUE(WaitFor([&] { return Js(view, QStringLiteral("window.dragDone")).toBool(); }));
    WaitIdle(view);
    source->fetchDelayMs = 0;
    ExpectWindowInvariant();
    EXPECT_EQ(view.GetLastLoadedItem(), 4999);
    const WindowSnapshot w = Snapshot(view);
    EXPECT_GE(w.scrollTop + w.clientHeight, w.scrollHeight - 1);
}

TEST_F(PagedViewTest, AJumpWaitsWhileAButtonIsHeldInThePage)
{
    Open(1000);
    // The web view passes its input to an inner widget, so the mouse events must be sent there to
    // reach the page.
    QWidget* input = view.WebView()->focusProxy();
    ASSERT_NE(input, nullptr);
    const QPoint thumb(input->width() - 5, 20);
    QTest::mousePress(input, Qt::LeftButton, {}, thumb);
    const WindowSnapshot w = Snapshot(view);
    const int afterTop = w.scrollHeight - w.afterHeight;
    const int expected = w.afterPara.toInt() + 400;
    ScrollTo(view, afterTop + 400 * view.ItemHeight() + 30);
    WaitIdle(view);
    // While the button is down the window stays as it was. The release alone, with no further
    // scroll, must bring the rebuild.
    EXPECT_EQ(view.GetFirstLoadedItem(), 0);
    QTest::mouseRelease(input, Qt::LeftButton, {}, thumb);
    WaitIdle(view);
    ExpectWindowInvariant();
    EXPECT_EQ(view.GetTopItem(), expected);
}

TEST_F(PagedViewTest, ScrollingUpInsertsAnItemWithoutMovingTheText)
{
    Open(1000);
    view.GoToItem(500);
    WaitIdle(view);
    ASSERT_EQ(view.GetFirstLoadedItem(), 500);
    const double before = ItemViewportTop(view, 500);
    const WindowSnapshot w = Snapshot(view);
    // Item 500 is the first one loaded, so 20 pixels up reach into the placeholder and item 499
    // has to be inserted. If it were 130 high in place of the estimated 100, the scroll position
    // would have to grow by 30 to hold the text still.
    ScrollTo(view, w.scrollTop - 20);
    WaitIdle(view);
    ExpectWindowInvariant();
    EXPECT_LE(view.GetFirstLoadedItem(), 499);
    // The text moved by the 20 pixels scrolled, not by the inserted height.
    EXPECT_NEAR(ItemViewportTop(view, 500), before + 20, 1.0);
}

TEST_F(PagedViewTest, SmallScrollsDownLoadItemsBelow)
{
    Open(1000);
    const int last = view.GetLastLoadedItem();
    const WindowSnapshot w = Snapshot(view);
    ScrollTo(view, w.scrollTop + w.clientHeight / 2);
    WaitIdle(view);
    ExpectWindowInvariant();
    EXPECT_GT(view.GetLastLoadedItem(), last);
    // A short scroll extends the window downwards and keeps its top, unlike a jump into a
    // placeholder.
    EXPECT_EQ(view.GetFirstLoadedItem(), 0);
}

TEST_F(PagedViewTest, ScrollEventsQueueAtMostOneUpdate)
{
    Open(100);
    // Opening may already have run updates, so only the difference counts.
    const int before = view.scrollUpdates;
    // The event loop does not run between these calls, so they must all merge into the one update
    // still pending.
    for (int i = 0; i < 10; ++i)
        view.RequestUpdateFromPage();
    EXPECT_TRUE(view.IsUpdatePending());
    WaitIdle(view);
    EXPECT_EQ(view.scrollUpdates - before, 1);
}

TEST_F(PagedViewTest, EmptySourceShowsNothing)
{
    Open(0);
    const WindowSnapshot w = Snapshot(view);
    EXPECT_TRUE(w.ids.isEmpty());
    EXPECT_EQ(view.GetTopItem(), -1);
    // A null source is accepted and shows the same as one without items.
    view.SetSource(100, nullptr, 0);
    WaitIdle(view);
    EXPECT_TRUE(Snapshot(view).ids.isEmpty());
}

TEST_F(PagedViewTest, ZoomRefillsTheWindow)
{
    Open(1000);
    EXPECT_EQ(view.GetZoom(), 1.0);
    view.SetZoom(0.5);
    WaitIdle(view);
    EXPECT_EQ(view.GetZoom(), 0.5);
    EXPECT_EQ(Js(view, "getZoom()").toString(), "0.5");
    const WindowSnapshot w = Snapshot(view);
    // At half size the items loaded before cover less of the screen, so more must have been added.
    EXPECT_GE(w.scrollHeight - w.afterHeight, w.clientHeight);
    ExpectWindowInvariant();
}

TEST_F(PagedViewTest, BackgroundColourIsSetAndCleared)
{
    Open(10);
    view.SetBackgroundColor(QColor(255, 0, 0));
    EXPECT_EQ(Js(view, "document.body.style.backgroundColor").toString(), "rgb(255, 0, 0)");
    view.ClearBackgroundColor();
    EXPECT_EQ(Js(view, "document.body.style.backgroundColor").toString(), "transparent");
}

TEST_F(PagedViewTest, TextDirectionIsSetOnTheItems)
{
    Open(10);
    EXPECT_EQ(Js(view, "getComputedStyle(document.getElementById('mainElement')).direction").toString(), "ltr");
    view.SetTextDirection(true);
    EXPECT_EQ(Js(view, "getComputedStyle(document.querySelector('#para0 p')).direction").toString(), "rtl");
    EXPECT_EQ(Js(view, "getComputedStyle(document.body).direction").toString(), "ltr")
        << "the scroll bar stays where it is";
}

TEST_F(PagedViewTest, StyleSheetTextApplies)
{
    Open(10);
    view.SetStyleSheetText(QStringLiteral("p { color: #00ff00; }"));
    EXPECT_EQ(Js(view, "getComputedStyle(document.querySelector('#para0 p')).color").toString(),
        "rgb(0, 255, 0)");
}

TEST_F(PagedViewTest, SelectionIsReported)
{
    Open(10);
    EXPECT_FALSE(view.HasSelection());
    Js(view, "Vesk.select(0, 0, 4)");
    // The page reports its selection asynchronously, so the view's flag is polled rather than read
    // once.
    ASSERT_TRUE(WaitFor([&] { return view.HasSelection(); }, 5000));
    EXPECT_EQ(Js(view, "document.getSelection().toString()").toString(), "Item");
    Js(view, "(document.getSelection().removeAllRanges(), 0)");
    EXPECT_TRUE(WaitFor([&] { return !view.HasSelection(); }, 5000));
}

TEST(PagedViewStates, PageCallsWhileTheViewIsDestroyedReachAWholeView)
{
    // The engine may still deliver the page's calls while its objects are
    // torn down; they must land on a view whose parts all still exist.
    auto view = std::make_unique<ProbeView>();
    view->SetSource(100, std::make_shared<SyntheticSource>(5), 0);
    ASSERT_TRUE(WaitFor([&] { return view->IsReady(); }));
    auto* page = view->findChild<QWebEnginePage*>();
    auto* pager = view->findChild<CCPagerBridge*>();
    auto* external = view->findChild<CCExternalObject*>();
    ASSERT_TRUE(page && pager && external);
    // Outlives the view, and stays empty if the handler below never runs, which makes the final
    // check fail.
    QString items;
    // Runs inside the reset below, as the page object dies. The bridge objects were looked up
    // beforehand and must outlive the page for these calls to be valid.
    QObject::connect(page, &QObject::destroyed, [&] {
        items = pager->GetItems(0, 1);
        pager->RequestUpdate();
        pager->Reply(1, QStringLiteral("{}"));
        pager->SelectionChanged(true);
        external->OnFootnote(1, 2, 3, 4);
    });
    view.reset();
    EXPECT_TRUE(items.contains(QStringLiteral("Item 0"))) << items.toStdString();
}

} // namespace
