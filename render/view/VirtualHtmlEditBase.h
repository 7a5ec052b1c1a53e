#pragma once

#include "render/view/HtmlItemSource.h"
#include "render/view/PagerBridge.h"

#include <QColor>
#include <QHash>
#include <QJsonValue>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class CCExternalObject;
class CCWebPage;
class CCWebView;
class QWebChannel;

// A scrolling HTML view of a long list of items that keeps only a
// contiguous window of items in its document. Items above and below the
// window are stood in for by two placeholder blocks ("beforeElement",
// "afterElement") whose heights estimate them, so the scroll bar spans all
// items. The document is the viewer shell page; the window is maintained by
// the page's script, which fetches item HTML from this object. The source,
// the estimated item height, the ready state and the find state live here.
class CCVirtualHtmlEditBase : public QWidget, protected ICPagerHost {
    Q_OBJECT
public:
    // Highest total estimated height of all items, in pixels.
    static constexpr int kMaxVirtualHeight = 4800000;

    explicit CCVirtualHtmlEditBase(QWidget* parent = nullptr);
    ~CCVirtualHtmlEditBase() override;

    // 0 created, 1 first navigation running, 2 shell page loading, 3 shell
    // page loaded, 4 ready.
    int ReadyState() const { return m_readyState; }
    bool IsReady() const { return m_readyState == 4; }

    // The item height actually used for `itemHeight` estimated pixels and
    // `count` items: capped so that height x count stays within the limit.
    static int CappedItemHeight(int itemHeight, int count);

    // For a view made ahead of its book, or whose book is read on first use:
    // the shell page waits for a source (a while at most), so that it comes
    // with the first screen.
    void ServeShellWithSource();
    void SetSource(int itemHeight, std::shared_ptr<ICHtmlItemSource> source, int startItem);
    const std::shared_ptr<ICHtmlItemSource>& Source() const { return m_source; }
    int ItemHeight() const { return m_itemHeight; }
    int ItemCount() const;

    // Rebuilds the window so that item n is its first item, at the top.
    void GoToItem(int n);
    virtual void OnScrollUpdate();

    int GetTopItem() const { return m_topItem; }
    int GetFirstLoadedItem() const { return m_firstLoaded; }
    int GetLastLoadedItem() const { return m_lastLoaded; }
    int LastScrollTop() const { return m_lastScrollTop; }
    // A scroll update is queued or a window change is running in the page.
    // While a mouse button is held in the page (a drag of the scroll bar's
    // thumb), a scroll into a placeholder waits for the button to be let go:
    // rebuilding the window under the dragged thumb throws the drag off.
    void SetButtonHeld(bool held);
    bool IsUpdatePending() const { return m_updatePosted || m_windowOps > 0 || m_scrolledDuringOp; }

    bool FindText(bool& finished, const QString& text, int flags);
    static int FindInText(const QString& itemText, const QString& preparedSearch, int flags, int& matchLength);
    // Matches of the running search, or of the search that ended last.
    int FindMatchCount() const { return m_find.matchCount; }
    bool IsFindActive() const { return m_find.active; }
    // Ends any search: no current search, match count 0.
    void EndFind();

    void SetZoom(double factor);
    double GetZoom() const { return m_zoom; }
    void SetBackgroundColor(const QColor& color);
    void ClearBackgroundColor();
    bool HasSelection() const { return m_hasSelection; }

    // The base direction of the items' text (right to left for Arabic and
    // Persian books).
    void SetTextDirection(bool rightToLeft);
    bool IsRightToLeft() const { return m_rightToLeft; }

    // Replaces the text of the document's style sheet.
    void SetStyleSheetText(const QString& css);
    const QString& StyleSheetText() const { return m_styleSheet; }

    // Runs script code in the page after every earlier call has finished;
    // `done` receives its JSON-convertible result (null on failure).
    // Returns the call's token (0 when the page is not loaded yet).
    int RunScript(const QString& code, std::function<void(const QJsonValue&)> done = {});
    // The same, waiting for the result while the event loop keeps running.
    QJsonValue RunScriptAndWait(const QString& code, int timeoutMs = 15000);

    CCWebView* WebView() const { return m_view; }

Q_SIGNALS:
    void ReadyStateChanged(int state);
    // The window of loaded items or the scroll position changed.
    void WindowUpdated();

protected:
    virtual bool OnFindProgress(int percent, bool active);
    // A find found its match after passing the end of the items (forward)
    // or their beginning (backward) and going on from the other end.
    virtual void OnFindWrapped(bool forward);
    virtual void OnFootnote(int kind, int id, int x, int y);
    virtual void OnContextMenu(const QPoint& clientPoint);
    // Ctrl+wheel: the next zoom step in the direction (+1 in, -1 out).
    virtual void OnWheelZoom(int direction);
    // Called after every completed window update.
    virtual void OnWindowUpdated() {}
    // Called when the view has become ready.
    virtual void OnReady() {}

    QString PagerItemsHtml(int first, int count) override;
    void PagerRequestUpdate() override;
    void PagerReply(int token, const QString& json) override;
    void PagerSelectionChanged(bool hasSelection) override;

private:
    // What the document holds before the view's first calls: the shell's
    // defaults, or the first screen the shell was served with.
    struct ServedState {
        QString styleSheet;
        QString background;
        bool rightToLeft = false;
        double zoom = 1.0;
        // The source (by its serial), start item and item height of the
        // first screen; serial 0 without one.
        int sourceSerial = 0;
        int startItem = -1;
        int itemHeight = 0;
        int count = 0;
    };

    struct FindState {
        bool active = false;
        int startItem = -1;
        int currentItem = -1;
        int position = -1;
        int flags = 0;
        QString text;
        int matchCount = 0;
        // The search passed an end of the items since its last match.
        bool wrapped = false;
    };

    static constexpr int kFindCancelled = -2;

    void SetReadyState(int state);
    void StartWindowOp(const QString& code);
    void EndWindowOp(const QJsonValue& report);
    void FinishFind();
    void OnShellComplete();
    void ApplyPendingToDocument();
    // The JSON of the first screen, for the shell page; empty without a source.
    QByteArray FirstScreenJson();
    void ApplyReport(const QJsonValue& report);
    QString WindowArgs() const;
    bool SearchCurrentItem();
    int ScanForItem();

    CCWebView* m_view = nullptr;
    CCWebPage* m_page = nullptr;
    QWebChannel* m_channel = nullptr;
    CCPagerBridge* m_bridge = nullptr;
    CCExternalObject* m_external = nullptr;

    int m_readyState = 0;
    int m_shellId = 0;
    ServedState m_served;
    std::shared_ptr<ICHtmlItemSource> m_source;
    int m_sourceSerial = 0;
    int m_itemHeight = 1;
    int m_startItem = -1;
    bool m_updatePosted = false;
    int m_windowOps = 0;
    bool m_scrolledDuringOp = false;
    bool m_buttonHeld = false;
    int m_lastScrollTop = 0;
    int m_topItem = -1;
    int m_firstLoaded = -1;
    int m_lastLoaded = -1;
    double m_zoom = 1.0;
    bool m_hasSelection = false;
    QString m_styleSheet;
    QString m_background;
    bool m_rightToLeft = false;
    FindState m_find;

    int m_nextToken = 0;
    QHash<int, std::function<void(const QJsonValue&)>> m_replies;
};
