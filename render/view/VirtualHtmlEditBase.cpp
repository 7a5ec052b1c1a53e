/*
 * Shows a long item list in a web page that holds only a window of the items, and drives that page
 * by script calls. Until the ready state reaches 4, setters only store their values;
 * ApplyPendingToDocument then sends what the page lacks. Each call sent carries a token, and
 * PagerReply hands the answer to the callback stored under it. Calls that move the window are
 * counted in m_windowOps and return a report, from which ApplyReport refreshes the loaded range
 * and top item. Scrolls arrive through PagerRequestUpdate and wait while such a call runs. Find
 * runs on the same calls, blocking in a nested event loop.
 */
#include "render/view/VirtualHtmlEditBase.h"

#include "base/Reporter.h"
#include "base/ZoomSteps.h"
#include "render/engine/ExternalObject.h"
#include "render/engine/JsString.h"
#include "render/engine/ShellFirstScreens.h"
#include "render/engine/WebPage.h"
#include "render/engine/WebView.h"
#include "render/find/FindText.h"
#include "search/MarkupText.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QHBoxLayout>
#include <QWebChannel>

#include <algorithm>

namespace {

// Items on the first screen: as many as the page loads in one step at most.
constexpr int kFirstScreenItems = 16;
// How long the shell page of a view made ahead of its book waits for it.
constexpr int kShellWaitMs = 2000;

} // namespace

CCVirtualHtmlEditBase::CCVirtualHtmlEditBase(QWidget* parent)
    : QWidget(parent)
{
    // Side by side: a second column may join the view's engine window.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new CCWebView(this);
    layout->addWidget(m_view);
    m_page = new CCWebPage(m_view);
    m_view->setPage(m_page);
    m_view->SetContextMenuHandler([this](const QPoint& point) { OnContextMenu(point); });
    m_view->SetWheelZoomHandler([this](int direction) { OnWheelZoom(direction); });
    m_view->SetButtonHeldHandler([this](bool held) { SetButtonHeld(held); });

    m_channel = new QWebChannel(m_page);
    m_bridge = new CCPagerBridge(*this, m_channel);
    m_external = new CCExternalObject(
        [this](int kind, int id, int x, int y) { OnFootnote(kind, id, x, y); }, m_channel);
    m_channel->registerObject(QStringLiteral("pager"), m_bridge);
    m_channel->registerObject(QStringLiteral("external"), m_external);
    m_page->setWebChannel(m_channel);

    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        // Only the first navigation moves the state on; a loadStarted in a later state changes
        // nothing.
        if (m_readyState == 1)
            SetReadyState(2);
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_readyState != 2)
            return;
        if (!ok) {
            qWarning("The viewer shell page could not be loaded.");
            return;
        }
        // State 3 comes before the queued OnShellComplete because RunScript sends nothing below
        // it.
        SetReadyState(3);
        QMetaObject::invokeMethod(this, &CCVirtualHtmlEditBase::OnShellComplete, Qt::QueuedConnection);
    });
    // Must be set before load, since the loadStarted handler acts only in state 1.
    SetReadyState(1);
    // A source set before the page is asked for comes with it.
    m_shellId = CCShellFirstScreens::Register([this] { return FirstScreenJson(); });
    m_page->load(QUrl(QStringLiteral("res://vesk/178?view=%1").arg(m_shellId)));
}

CCVirtualHtmlEditBase::~CCVirtualHtmlEditBase()
{
    // The registered callback captures this view, so it is withdrawn before anything is torn down.
    CCShellFirstScreens::Unregister(m_shellId);
    // The engine may still deliver page calls while its objects are torn
    // down, so they go first, while this view is whole; scripts asked for
    // meanwhile get no answer instead of reaching the page being destroyed.
    m_readyState = 0;
    delete m_view;
    m_replies.clear();
}

void CCVirtualHtmlEditBase::ServeShellWithSource()
{
    CCShellFirstScreens::Wait(m_shellId);
    // If no source has come by then, the shell is answered anyway; FirstScreenJson returns
    // nothing, and a source set later is shown through GoToItem. With this view as context, the
    // timer does not fire after its destruction.
    QTimer::singleShot(kShellWaitMs, this, [this] { CCShellFirstScreens::Answer(m_shellId); });
}

QByteArray CCVirtualHtmlEditBase::FirstScreenJson()
{
    const int count = ItemCount();
    if (!m_source || count <= 0 || m_itemHeight <= 0)
        return {};
    // The start item may lie outside the list and is clamped here. With 100 items and start 95,
    // first is 95 and k is 5; with start -1 the screen begins at item 0.
    const int first = std::clamp(m_startItem, 0, count - 1);
    const int k = std::min(count - first, kFirstScreenItems);
    // Records what the page is about to receive, for ApplyPendingToDocument to compare. The start
    // item is stored unclamped, because it is compared with m_startItem as it stands.
    m_served = ServedState{ m_styleSheet, m_background, m_rightToLeft, m_zoom, m_sourceSerial, m_startItem,
        m_itemHeight, count };
    const QJsonObject screen{
        { QStringLiteral("first"), first },
        { QStringLiteral("k"), k },
        { QStringLiteral("height"), m_itemHeight },
        { QStringLiteral("count"), count },
        { QStringLiteral("items"), PagerItemsHtml(first, k) },
        { QStringLiteral("style"), m_styleSheet },
        { QStringLiteral("background"), m_background },
        { QStringLiteral("rtl"), m_rightToLeft },
        { QStringLiteral("zoom"), m_zoom },
    };
    return QJsonDocument(screen).toJson(QJsonDocument::Compact);
}

void CCVirtualHtmlEditBase::SetReadyState(int state)
{
    m_readyState = state;
    Q_EMIT ReadyStateChanged(state);
}

void CCVirtualHtmlEditBase::OnShellComplete()
{
    RunScript(QStringLiteral("Vesk.init()"), [this](const QJsonValue& status) {
        if (status.toString() == QStringLiteral("ok")) {
            // The state must be 4 before the pending values are applied, as the setters and
            // GoToItem only store them in any lower state.
            SetReadyState(4);
            ApplyPendingToDocument();
            OnReady();
        } else if (status.toString() == QStringLiteral("nobody")) {
            ReportMessage(QStringLiteral("Error: Body Element!"), MessageKind::Error);
        }
    });
}

void CCVirtualHtmlEditBase::ApplyPendingToDocument()
{
    // Only what differs from what the document already holds is sent.
    if (m_styleSheet != m_served.styleSheet)
        SetStyleSheetText(m_styleSheet);
    if (m_background != m_served.background)
        RunScript(QStringLiteral("Vesk.setBackground(") + JsString(m_background) + u')');
    if (m_rightToLeft != m_served.rightToLeft)
        SetTextDirection(m_rightToLeft);
    if (m_zoom != m_served.zoom)
        SetZoom(m_zoom);
    // Any change since the first screen was served, be it another source, start item, height or
    // count, makes that screen stale and leads to GoToItem, which rebuilds the window.
    const bool served = m_source && m_served.sourceSerial == m_sourceSerial && m_served.startItem == m_startItem
        && m_served.itemHeight == m_itemHeight && m_served.count == ItemCount();
    if (served)
        StartWindowOp(QStringLiteral("Vesk.start(%1,").arg(m_startItem) + WindowArgs() + u')');
    else if (m_source || m_served.sourceSerial != 0)
        GoToItem(m_startItem);
}

// Lowers the height so that the whole list fits kMaxVirtualHeight. For 100,000 items of 60 pixels
// the total would be 6,000,000, so the height becomes 4,800,000 / 100,000 = 48. The product is
// taken in 64 bits because it can overflow an int.
int CCVirtualHtmlEditBase::CappedItemHeight(int itemHeight, int count)
{
    if (count > 0 && static_cast<qint64>(itemHeight) * count > kMaxVirtualHeight)
        itemHeight = kMaxVirtualHeight / count;
    return itemHeight < 0 ? 0 : itemHeight;
}

int CCVirtualHtmlEditBase::ItemCount() const
{
    return m_source ? std::max(0, m_source->GetItemCount()) : 0;
}

void CCVirtualHtmlEditBase::SetSource(int itemHeight, std::shared_ptr<ICHtmlItemSource> source, int startItem)
{
    m_source = std::move(source);
    // Counts every call, even one with the same source object, so a first screen served earlier is
    // never taken for the new one.
    ++m_sourceSerial;
    m_itemHeight = CappedItemHeight(itemHeight, ItemCount());
    m_startItem = startItem;
    // Answering comes after the height and start item are stored, because FirstScreenJson reads
    // them.
    if (m_source)
        CCShellFirstScreens::Answer(m_shellId);
    if (IsReady())
        GoToItem(startItem);
}

QString CCVirtualHtmlEditBase::WindowArgs() const
{
    return QString::number(m_itemHeight) + u',' + QString::number(ItemCount());
}

void CCVirtualHtmlEditBase::GoToItem(int n)
{
    if (!IsReady()) {
        // Shown once the shell page is ready.
        m_startItem = n;
        return;
    }
    StartWindowOp(QStringLiteral("Vesk.goTo(%1,").arg(n) + WindowArgs() + u')');
}

void CCVirtualHtmlEditBase::StartWindowOp(const QString& code)
{
    // Raised before the call, since RunScript can run the callback at once, and EndWindowOp lowers
    // the count again.
    ++m_windowOps;
    RunScript(code, [this](const QJsonValue& report) { EndWindowOp(report); });
}

void CCVirtualHtmlEditBase::EndWindowOp(const QJsonValue& report)
{
    --m_windowOps;
    ApplyReport(report);
    // With several changes overlapping, a scroll noted meanwhile is followed only after the last
    // one has ended, and then once.
    if (m_windowOps == 0 && m_scrolledDuringOp) {
        m_scrolledDuringOp = false;
        PagerRequestUpdate();
    }
}

void CCVirtualHtmlEditBase::PagerRequestUpdate()
{
    // A scroll while the page changes its window may come after the page's
    // last look at the position, so it is followed once the change is done.
    if (m_windowOps > 0) {
        m_scrolledDuringOp = true;
        return;
    }
    // Many scroll events before the queued call runs lead to a single OnScrollUpdate.
    if (m_updatePosted)
        return;
    m_updatePosted = true;
    QMetaObject::invokeMethod(this, &CCVirtualHtmlEditBase::OnScrollUpdate, Qt::QueuedConnection);
}

void CCVirtualHtmlEditBase::OnScrollUpdate()
{
    // Cleared before the early return; otherwise no later scroll could queue an update.
    m_updatePosted = false;
    if (!IsReady() || m_itemHeight <= 0)
        return;
    StartWindowOp(QStringLiteral("Vesk.update(") + WindowArgs() + (m_buttonHeld ? QStringLiteral(",true)") : QStringLiteral(",false)")));
}

void CCVirtualHtmlEditBase::SetButtonHeld(bool held)
{
    m_buttonHeld = held;
    // A jump held back while the thumb was dragged is made where it was let go.
    if (!held)
        PagerRequestUpdate();
}

void CCVirtualHtmlEditBase::ApplyReport(const QJsonValue& report)
{
    // A failed or timed-out call gives null, and the last known window is then kept.
    if (!report.isObject())
        return;
    const QJsonObject r = report.toObject();
    m_lastScrollTop = r.value(QStringLiteral("lastScrollTop")).toInt();
    m_firstLoaded = r.value(QStringLiteral("first")).toInt(-1);
    m_lastLoaded = r.value(QStringLiteral("last")).toInt(-1);
    m_topItem = r.value(QStringLiteral("top")).toInt(-1);
    OnWindowUpdated();
    Q_EMIT WindowUpdated();
}

QString CCVirtualHtmlEditBase::PagerItemsHtml(int first, int count)
{
    QString html;
    if (!m_source)
        return html;
    // The sum is taken in 64 bits so that a large count cannot overflow. The range is cut to the
    // existing items: first -3 and count 10 with 5 items gives items 0 to 4.
    const int end = static_cast<int>(std::min<qint64>(static_cast<qint64>(first) + std::max(count, 0), ItemCount()));
    for (int n = std::max(first, 0); n < end; ++n)
        html += QStringLiteral("<div id=para") + QString::number(n) + u'>' + m_source->GetItemHtml(n) + QStringLiteral("</div>");
    return html;
}

void CCVirtualHtmlEditBase::PagerSelectionChanged(bool hasSelection)
{
    m_hasSelection = hasSelection;
}

int CCVirtualHtmlEditBase::RunScript(const QString& code, std::function<void(const QJsonValue&)> done)
{
    // The callback is answered with null at once instead of being queued, so callers must expect
    // it to run before RunScript returns.
    if (m_readyState < 3) {
        if (done)
            done(QJsonValue());
        return 0;
    }
    // Tokens start at 1, which leaves 0 free to mean that nothing was sent.
    const int token = ++m_nextToken;
    if (done)
        m_replies.insert(token, std::move(done));
    // The code becomes the parenthesised body of an async arrow function, so it must be a single
    // expression; statements would not parse.
    m_page->runJavaScript(QStringLiteral("Vesk.run(") + QString::number(token) + QStringLiteral(", async () => (")
        + code + QStringLiteral("));"));
    return token;
}

QJsonValue CCVirtualHtmlEditBase::RunScriptAndWait(const QString& code, int timeoutMs)
{
    QEventLoop loop;
    bool answered = false;
    QJsonValue result;
    const int token = RunScript(code, [&](const QJsonValue& value) {
        result = value;
        answered = true;
        loop.quit();
    });
    // RunScript may already have answered. Its quit would then have come before exec and had no
    // effect, and the loop would run until the timeout.
    if (!answered) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The callback refers to local variables of this call, so it must be removed before they go
    // out of scope; a late reply then finds no token.
    if (!answered)
        m_replies.remove(token);
    return result;
}

void CCVirtualHtmlEditBase::PagerReply(int token, const QString& json)
{
    // Taking the callback out first means a token is answered at most once, and the callback may
    // itself call RunScript. A token given up after a timeout yields an empty function.
    auto done = m_replies.take(token);
    if (!done)
        return;
    const QJsonObject reply = QJsonDocument::fromJson(json.toUtf8()).object();
    done(reply.contains(QStringLiteral("error")) ? QJsonValue() : reply.value(QStringLiteral("v")));
}

void CCVirtualHtmlEditBase::SetZoom(double factor)
{
    // Written this way round, the test also rejects NaN.
    if (!(factor > 0))
        return;
    m_zoom = factor;
    if (!IsReady())
        return;
    StartWindowOp(QStringLiteral("Vesk.zoom(%1,").arg(factor) + WindowArgs() + u')');
}

void CCVirtualHtmlEditBase::OnWheelZoom(int direction)
{
    // The zoom steps are in percent, the stored zoom is a factor: 1.25 is passed as 125 and the
    // result divided by 100.
    SetZoom(ZoomSteps::NextZoom(m_zoom * 100, direction) / 100.0);
}

void CCVirtualHtmlEditBase::SetBackgroundColor(const QColor& color)
{
    m_background = color.name(QColor::HexRgb);
    if (IsReady())
        RunScript(QStringLiteral("Vesk.setBackground(") + JsString(m_background) + u')');
}

void CCVirtualHtmlEditBase::ClearBackgroundColor()
{
    m_background = QStringLiteral("transparent");
    if (IsReady())
        RunScript(QStringLiteral("Vesk.setBackground('transparent')"));
}

void CCVirtualHtmlEditBase::SetTextDirection(bool rightToLeft)
{
    m_rightToLeft = rightToLeft;
    if (IsReady())
        RunScript(QStringLiteral("Vesk.setDirection(%1)").arg(rightToLeft ? "true" : "false"));
}

void CCVirtualHtmlEditBase::SetStyleSheetText(const QString& css)
{
    m_styleSheet = css;
    if (IsReady())
        RunScript(QStringLiteral("Vesk.setStyle(") + JsString(css) + u')');
}

bool CCVirtualHtmlEditBase::OnFindProgress(int, bool)
{
    // Returning false from an override makes ScanForItem stop and report the search as cancelled.
    return true;
}

void CCVirtualHtmlEditBase::OnFindWrapped(bool)
{
}

void CCVirtualHtmlEditBase::OnFootnote(int, int, int, int)
{
}

void CCVirtualHtmlEditBase::OnContextMenu(const QPoint&)
{
}

int CCVirtualHtmlEditBase::FindInText(const QString& itemText, const QString& preparedSearch, int flags,
    int& matchLength)
{
    // The leading :: selects the free function; without it this method would call itself.
    return ::FindInText(itemText, preparedSearch, flags, matchLength);
}

void CCVirtualHtmlEditBase::EndFind()
{
    m_find = FindState{};
}

void CCVirtualHtmlEditBase::FinishFind()
{
    // Unlike EndFind, this keeps the match count, so FindMatchCount can still be asked after the
    // search has run out.
    const int matches = m_find.matchCount;
    m_find = FindState{};
    m_find.matchCount = matches;
}

// Finds the next match, selects it in the page and returns true. Calling again with the same text
// and flags goes on from the last match; anything else starts anew at the page's top item.
// finished becomes false only when a running search was continued, so a new search leaves it true
// even with a match.
bool CCVirtualHtmlEditBase::FindText(bool& finished, const QString& text, int flags)
{
    finished = true;
    const int count = ItemCount();
    if (!IsReady() || text.isEmpty() || count <= 0)
        return false;
    const bool forward = flags & FindFlags::Forward;
    if (m_find.active && m_find.text == text && m_find.flags == flags) {
        finished = false;
    } else {
        const QJsonObject window = RunScriptAndWait(QStringLiteral("Vesk.report()")).toObject();
        const int top = window.value(QStringLiteral("top")).toInt(-1);
        if (top < 0 || top < window.value(QStringLiteral("first")).toInt(-1)
            || top > window.value(QStringLiteral("last")).toInt(-1))
            return false;
        m_find = FindState{};
        m_find.active = true;
        m_find.text = text;
        m_find.flags = flags;
        // Backward search starts with the item above the top one. At top 0 of 50 items that is
        // item 49, which already counts as having wrapped.
        m_find.startItem = forward ? top : (top == 0 ? count - 1 : top - 1);
        m_find.currentItem = m_find.startItem;
        m_find.wrapped = !forward && top == 0;
    }
    // Whether moving from item `from` to item `to` in the search direction
    // passes an end of the items.
    const auto wraps = [forward](int from, int to) { return forward ? to < from : to > from; };
    for (;;) {
        if (SearchCurrentItem()) {
            if (m_find.wrapped) {
                m_find.wrapped = false;
                OnFindWrapped(forward);
            }
            return true;
        }
        // SearchCurrentItem waits in an event loop, during which EndFind may have been called.
        if (!m_find.active)
            return false;
        // Adding count keeps the backward step from going negative: from item 0 of 50 it gives 49.
        // Coming back to startItem means that all items have been searched.
        const int next = forward ? (m_find.currentItem + 1) % count : (m_find.currentItem + count - 1) % count;
        if (next == m_find.startItem) {
            FinishFind();
            return false;
        }
        m_find.wrapped = m_find.wrapped || wraps(m_find.currentItem, next);
        m_find.currentItem = next;
        m_find.position = -1;
        const int found = ScanForItem();
        // The search stays active at this item, so the same call made again resumes the scan here.
        if (found == kFindCancelled)
            return false;
        if (found < 0) {
            FinishFind();
            return false;
        }
        // The scan may itself pass the end: going forward from item 49 to a find in item 3 counts
        // as a wrap.
        m_find.wrapped = m_find.wrapped || wraps(m_find.currentItem, found);
        m_find.currentItem = found;
        m_find.position = -1;
    }
}

bool CCVirtualHtmlEditBase::SearchCurrentItem()
{
    const int item = m_find.currentItem;
    if (item < m_firstLoaded || item > m_lastLoaded) {
        // RunScriptAndWait does not count window changes, so the count is raised by hand for
        // EndWindowOp to lower.
        ++m_windowOps;
        EndWindowOp(RunScriptAndWait(QStringLiteral("Vesk.goTo(%1,").arg(item) + WindowArgs() + u')'));
    }
    // The page's own text decides and gives the offsets for the selection. ScanForItem only picks
    // candidates from the source's HTML, and if the page text has no match FindText moves on.
    const QJsonValue value = RunScriptAndWait(QStringLiteral("Vesk.itemText(%1)").arg(item));
    if (!value.isString())
        return false;
    const QString itemText = value.toString();
    const bool forward = m_find.flags & FindFlags::Forward;
    if (m_find.position < 0)
        m_find.position = forward ? 0 : static_cast<int>(itemText.size());
    const QString search = PrepareFindSearch(m_find.text, m_find.flags);
    int length = 0;
    const int at = forward
        ? FindInTextRange(itemText, m_find.position, itemText.size(), search, m_find.flags, length)
        : FindInTextRange(itemText, 0, m_find.position, search, m_find.flags, length);
    if (at < 0)
        return false;
    RunScriptAndWait(QStringLiteral("Vesk.select(%1,%2,%3)").arg(item).arg(at).arg(length));
    // After a forward match at 4 the next search starts at 5, so an overlapping match can still be
    // found. Backward, the next range ends where this match begins.
    m_find.position = forward ? at + 1 : at;
    ++m_find.matchCount;
    return true;
}

// Looks for the next item with a match in the source's HTML, without loading items into the page.
// It runs from currentItem up to, but not including, startItem, and returns the item, -1 for none
// or kFindCancelled.
int CCVirtualHtmlEditBase::ScanForItem()
{
    const int count = ItemCount();
    const bool forward = m_find.flags & FindFlags::Forward;
    const QString search = PrepareFindSearch(m_find.text, m_find.flags);
    int scanned = 0;
    for (int item = m_find.currentItem; item != m_find.startItem;
         item = forward ? (item + 1) % count : (item + count - 1) % count) {
        const int percent = static_cast<int>(static_cast<qint64>(scanned) * 100 / count);
        if (!OnFindProgress(percent, true)) {
            // Each way out of the scan makes a last call with false, so an override can end its
            // progress display.
            OnFindProgress(percent, false);
            return kFindCancelled;
        }
        int length = 0;
        if (::FindInText(vesk::MarkupPlainText(m_source->GetItemHtml(item)), search, m_find.flags, length) >= 0) {
            OnFindProgress(100, false);
            return item;
        }
        ++scanned;
    }
    OnFindProgress(100, false);
    return -1;
}
