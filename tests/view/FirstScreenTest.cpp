/*
 * Checks that a book's first screen can be delivered inside the shell page itself and looks the
 * same as one the loaded page fetches. A view subclass sorts the item requests into served and
 * fetched by the ready state at which they arrive, and a snapshot of position, direction, zoom and
 * colour lets two views be compared. Further tests change the view between serving and readiness,
 * hold the shell back until a source exists, and check how the data is written into the page. What
 * a test sets before the view is ready, and what after, decides which path it takes.
 */
#include "ViewTestSupport.h"

#include "render/engine/ShellFirstScreens.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Tells the items served with the shell page (asked before the page has
// loaded) from those the page fetched itself.
class CountingView : public ProbeView {
public:
    int servedCalls = 0;
    int pageFetches = 0;

protected:
    QString PagerItemsHtml(int first, int count) override
    {
        // The conditional picks which counter to raise. A request below ready state 3 comes while
        // the shell is still being put together, a later one from the loaded page.
        ++(ReadyState() < 3 ? servedCalls : pageFetches);
        return ProbeView::PagerItemsHtml(first, count);
    }
};

// What a reader sees of an opened book.
struct Opened {
    int topItem = -1;
    QString firstId, direction, colour;
    double zoom = 0;
    int scrollTop = 0, beforeHeight = 0;
    double itemTop = 0;
};

// Reads the state of a settled view. At least one paragraph must be loaded, since the script takes
// the text colour from the first one.
Opened Look(CCVirtualHtmlEditBase& view)
{
    const WindowSnapshot w = Snapshot(view);
    Opened o;
    o.topItem = view.GetTopItem();
    // Gives an empty string, not an error, if no item is loaded.
    o.firstId = w.ids.value(0);
    o.scrollTop = w.scrollTop;
    o.beforeHeight = w.beforeHeight;
    // Uses the top item read just above, so the offset belongs to the same item.
    o.itemTop = ItemViewportTop(view, o.topItem);
    // An empty zoom counts as 1, so a view at normal size compares equal to the 1.0 of its case.
    const QJsonObject page = Js(view, QStringLiteral(
        "(function () { var m = document.getElementById('mainElement'), p = m.querySelector('p');"
        " return { dir: getComputedStyle(m).direction, zoom: Number(getZoom() || 1), colour: getComputedStyle(p).color }; })()"))
                                 .toObject();
    o.direction = page.value(QStringLiteral("dir")).toString();
    o.zoom = page.value(QStringLiteral("zoom")).toDouble();
    o.colour = page.value(QStringLiteral("colour")).toString();
    return o;
}

// Applies the settings that shape the first screen. They are set before SetSource, so the first
// items are already shown with them; the unusual colour proves that the style sheet took effect.
void Prepare(CCVirtualHtmlEditBase& view, bool rightToLeft, double zoom)
{
    view.SetStyleSheetText(QStringLiteral("p { color: rgb(1, 2, 3); }"));
    view.SetTextDirection(rightToLeft);
    view.SetZoom(zoom);
}

// A book opened with its view shows the same as one opened into a view that
// was ready before, and its first screen needs no fetch of the page.
TEST(FirstScreen, ComesWithTheShellPageAsTheFetchedOneWould)
{
    struct Case {
        int start;
        bool rightToLeft;
        double zoom;
    };
    // The top of the book, a place with items above it, and one far down with zoom, so that the
    // space standing in for unloaded items is compared as well.
    const Case cases[] = {
        { 0, false, 1.0 },
        { 7, true, 1.0 },
        { 300, true, 1.5 },
    };
    for (const Case& c : cases) {
        auto items = std::make_shared<SyntheticSource>(1000);
        // Markup that would end the page's data block.
        items->extra[c.start] = QStringLiteral("<p id=after>a<script>x</script>b</p>");
        // Everything is set at once, without waiting for readiness, so the first screen can travel
        // with the shell.
        CountingView served;
        Prepare(served, c.rightToLeft, c.zoom);
        served.SetSource(100, items, c.start);
        WaitIdle(served);

        ProbeView fetched;
        // Waiting here forces the other path: the shell has loaded before there is any book to
        // serve.
        ASSERT_TRUE(WaitFor([&] { return fetched.IsReady(); }));
        Prepare(fetched, c.rightToLeft, c.zoom);
        fetched.SetSource(100, items, c.start);
        WaitIdle(fetched);

        // One request while the shell was made and none afterwards: the page used what it was
        // given.
        EXPECT_EQ(served.servedCalls, 1) << c.start;
        EXPECT_EQ(served.pageFetches, 0) << c.start;
        const Opened a = Look(served), b = Look(fetched);
        EXPECT_EQ(a.topItem, c.start);
        EXPECT_EQ(a.topItem, b.topItem);
        EXPECT_EQ(a.firstId, b.firstId);
        EXPECT_EQ(a.scrollTop, b.scrollTop) << c.start;
        EXPECT_EQ(a.beforeHeight, b.beforeHeight);
        EXPECT_DOUBLE_EQ(a.itemTop, b.itemTop);
        EXPECT_EQ(a.direction, c.rightToLeft ? "rtl" : "ltr");
        EXPECT_EQ(a.direction, b.direction);
        EXPECT_EQ(a.zoom, c.zoom);
        EXPECT_EQ(a.zoom, b.zoom);
        EXPECT_EQ(a.colour, "rgb(1, 2, 3)");
        // The text of the inner script element is part of textContent, so "axb" shows that the
        // markup arrived whole and did not end the data block early.
        EXPECT_EQ(Js(served, QStringLiteral("document.getElementById('after').textContent")).toString(),
                  "axb");
        // The first load holds the start item and the 15 after it, for example 300 to 315.
        EXPECT_EQ(served.GetLastLoadedItem(), c.start + 15);
        EXPECT_TRUE(Js(served, QStringLiteral("Vesk.whenShown()")).toBool());
    }
}

// What changes between serving the first screen and the page being ready
// replaces what was served.
TEST(FirstScreen, ChangesBeforeTheViewIsReadyReplaceIt)
{
    // The change is given a fresh source of 50 items, which only the last case uses; the other two
    // keep the book of 1000.
    struct Case {
        const char* name;
        std::function<void(CCVirtualHtmlEditBase&, std::shared_ptr<SyntheticSource>)> change;
        int topItem;
        QString colour;
    };
    const Case cases[] = {
        { "another item", [](CCVirtualHtmlEditBase& v, auto) { v.GoToItem(40); }, 40, "rgb(1, 2, 3)" },
        { "another style",
          [](CCVirtualHtmlEditBase& v, auto) { v.SetStyleSheetText(QStringLiteral("p { color: rgb(4, 5, 6); }")); },
          7, "rgb(4, 5, 6)" },
        { "another source", [](CCVirtualHtmlEditBase& v, auto items) { v.SetSource(100, items, 3); }, 3,
          "rgb(1, 2, 3)" },
    };
    for (const Case& c : cases) {
        CountingView view;
        Prepare(view, false, 1.0);
        view.SetSource(100, std::make_shared<SyntheticSource>(1000), 7);
        // Waits only for the state at which requests stop counting as served. The first screen is
        // then already in the page, and the change has to replace it.
        ASSERT_TRUE(WaitFor([&] { return view.ReadyState() >= 3; }));
        c.change(view, std::make_shared<SyntheticSource>(50));
        WaitIdle(view);
        // The replacement comes through the page; the shell is not served a second time.
        EXPECT_EQ(view.servedCalls, 1) << c.name;
        const Opened o = Look(view);
        EXPECT_EQ(o.topItem, c.topItem) << c.name;
        EXPECT_EQ(o.firstId, QStringLiteral("para%1").arg(c.topItem)) << c.name;
        EXPECT_EQ(o.colour, c.colour) << c.name;
    }
    // A null source set after serving must empty the page, even though the first screen for item 7
    // was already in it. The snapshot is read directly because Look needs a paragraph.
    CountingView cleared;
    cleared.SetSource(100, std::make_shared<SyntheticSource>(1000), 7);
    ASSERT_TRUE(WaitFor([&] { return cleared.ReadyState() >= 3; }));
    cleared.SetSource(100, nullptr, 0);
    WaitIdle(cleared);
    EXPECT_TRUE(Snapshot(cleared).ids.isEmpty());
}

// A view made ahead of its book: its shell page waits for the book and comes
// with its first screen; without a book, or when the view goes, it comes bare.
TEST(FirstScreen, AViewMadeAheadWaitsForItsSource)
{
    CountingView ahead;
    ahead.ServeShellWithSource();
    // Long enough for an unhindered shell to load, so a state still below 3 shows that it is being
    // held.
    QTest::qWait(300);
    EXPECT_LT(ahead.ReadyState(), 3);
    ahead.SetSource(100, std::make_shared<SyntheticSource>(1000), 12);
    WaitIdle(ahead);
    EXPECT_EQ(ahead.servedCalls, 1);
    EXPECT_EQ(ahead.pageFetches, 0);
    EXPECT_EQ(ahead.GetTopItem(), 12);

    // No source is ever set here, yet the view becomes ready: the wait for a book is limited.
    CountingView alone;
    alone.ServeShellWithSource();
    ASSERT_TRUE(WaitFor([&] { return alone.IsReady(); }));
    EXPECT_TRUE(Snapshot(alone).ids.isEmpty());

    // Held by pointer so the view can be destroyed while its shell is still waiting. The view made
    // next must load normally, which shows that the abandoned request holds nothing up.
    auto gone = std::make_unique<CountingView>();
    gone->ServeShellWithSource();
    QTest::qWait(300);
    gone.reset();
    ProbeView after;
    EXPECT_TRUE(WaitFor([&] { return after.IsReady(); }));
}

// The first screen is JSON inside a script element, so its text must not be able to close that
// element. The marker comment in the shell is replaced by the data block, and the rest of the
// shell stays.
TEST(FirstScreen, IsWrittenIntoTheShellAsInertData)
{
    const QByteArray shell = "<head><!--first-screen--><script src=\"pager.js\"></script></head>";
    // Holds both a closing script tag and a comment opener, the sequences that change how a
    // browser reads a script element.
    const QByteArray json = R"({"items":"<p>a</script><script>alert(1)</script><!--"})";
    const QByteArray page = CCShellFirstScreens::WithFirstScreen(shell, json);
    const QByteArray open = "<script type=\"application/json\" id=\"firstScreen\">";
    ASSERT_TRUE(page.startsWith("<head>" + open));
    ASSERT_TRUE(page.endsWith("</script><script src=\"pager.js\"></script></head>"));
    // The 6 is the length of "<head>". The block runs from the end of the opening tag to the first
    // closing tag, so an unescaped one in the data would cut it short.
    const QByteArray block = page.mid(6 + open.size(), page.indexOf("</script>") - 6 - open.size());
    EXPECT_FALSE(block.contains('<'));
    // The block still parses as JSON and gives the markup back unchanged, so the escaping is
    // undone by the parser alone.
    EXPECT_EQ(QJsonDocument::fromJson(block).object().value(QStringLiteral("items")).toString(),
              QStringLiteral("<p>a</script><script>alert(1)</script><!--"));
    // Without a first screen, or a place for one, the shell stays as it is.
    EXPECT_EQ(CCShellFirstScreens::WithFirstScreen(shell, QByteArray()), shell);
    // Without the marker there is nowhere to put the data, so the page is returned as it came.
    EXPECT_EQ(CCShellFirstScreens::WithFirstScreen("<head></head>", json), "<head></head>");
    EXPECT_TRUE(CCShellFirstScreens::FirstScreen(-1).isEmpty());
}

} // namespace
