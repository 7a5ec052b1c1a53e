#pragma once

#include "render/view/BookViewHost.h"
#include "render/view/HtmlItemSource.h"
#include "render/view/VirtualHtmlEditView.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QThread>

#include <functional>
#include <map>
#include <vector>

// A main frame that answers what a book view asks and does nothing else;
// tests derive from it for what they watch.
class QuietBookViewHost : public ICBookViewHost {
public:
    bool IsRestoringOpenBooks() const override { return false; }
    int InterfaceLanguage() const override { return 1033; }
    void AddFindHistory(const QString&) override {}
    bool FindProgress(int, bool, int) override { return true; }
    void ShowBookContents(CVeskLib3View*, bool, bool) override {}
    void OnBookViewFocused(CVeskLib3View*) override {}
    void OnBookWindowActivated(CVeskLib3View*, bool) override {}
    void ShowBookContextMenu(CVeskLib3View*, const QPoint&) override {}
};

// Items of varying height; item n says "Item n" and carries extra text where
// a test puts some.
class SyntheticSource : public ICHtmlItemSource {
public:
    explicit SyntheticSource(int count) : m_count(count) {}

    int GetItemCount() override { return m_count; }
    QString GetItemHtml(int n) override
    {
        ++fetches;
        if (fetchDelayMs > 0)
            QThread::msleep(fetchDelayMs);
        QString html = QStringLiteral("<p>Item %1</p>").arg(n);
        for (int line = 0; line < n % 3; ++line)
            html += QStringLiteral("<p>line %1 of item %2</p>").arg(line).arg(n);
        if (auto it = extra.find(n); it != extra.end())
            html += it->second;
        return html;
    }

    std::map<int, QString> extra;
    int fetches = 0;
    // A slow store: the page goes on scrolling while items are fetched.
    int fetchDelayMs = 0;

private:
    int m_count;
};

// A paged view that records what reaches its overridable hooks.
class ProbeView : public CCVirtualHtmlEditView {
public:
    struct Footnote {
        int kind, id, x, y;
    };

    ProbeView()
    {
        resize(800, 600);
        show();
    }

    std::vector<Footnote> footnotes;
    std::vector<QPoint> contextMenus;
    std::vector<std::pair<int, bool>> progress;
    int scrollUpdates = 0;
    // Answer of OnFindProgress while active.
    bool continueFind = true;

    void RequestUpdateFromPage() { PagerRequestUpdate(); }

    void OnScrollUpdate() override
    {
        ++scrollUpdates;
        CCVirtualHtmlEditView::OnScrollUpdate();
    }

protected:
    void OnFootnote(int kind, int id, int x, int y) override { footnotes.push_back({ kind, id, x, y }); }
    void OnContextMenu(const QPoint& point) override { contextMenus.push_back(point); }
    bool OnFindProgress(int percent, bool active) override
    {
        progress.emplace_back(percent, active);
        return !active || continueFind;
    }
};

// Waits until the page has loaded, the view has no update queued or running,
// and the page has had time to deliver its scroll events. Scripts run before
// the page is ready give no answer, so a slow machine must wait for it first.
inline void WaitIdle(CCVirtualHtmlEditBase& view)
{
    WaitFor([&] { return view.IsReady(); });
    for (int stable = 0; stable < 3;) {
        WaitFor([&] { return !view.IsUpdatePending(); });
        view.RunScriptAndWait(QStringLiteral("0"));
        QTest::qWait(60);
        stable = view.IsUpdatePending() ? 0 : stable + 1;
    }
}

inline QJsonValue Js(CCVirtualHtmlEditBase& view, const QString& expression)
{
    return view.RunScriptAndWait(expression);
}

// The document's item window as the page holds it.
struct WindowSnapshot {
    QString beforePara, afterPara;
    int beforeHeight = 0, afterHeight = 0;
    QStringList ids;
    int scrollTop = 0, scrollHeight = 0, clientHeight = 0;
};

inline WindowSnapshot Snapshot(CCVirtualHtmlEditBase& view)
{
    const QJsonObject o = Js(view, QStringLiteral(
        "(function () {"
        "  var b = document.getElementById('beforeElement'), a = document.getElementById('afterElement');"
        "  var m = document.getElementById('mainElement'), s = document.scrollingElement;"
        "  return { bp: b.getAttribute('para'), bh: b.offsetHeight, ap: a.getAttribute('para'), ah: a.offsetHeight,"
        "    ids: [].map.call(m.children, function (e) { return e.id; }),"
        "    st: s.scrollTop, sh: s.scrollHeight, ch: s.clientHeight };"
        "})()")).toObject();
    WindowSnapshot w;
    w.beforePara = o.value(QStringLiteral("bp")).toString();
    w.afterPara = o.value(QStringLiteral("ap")).toString();
    w.beforeHeight = o.value(QStringLiteral("bh")).toInt();
    w.afterHeight = o.value(QStringLiteral("ah")).toInt();
    for (const QJsonValue& id : o.value(QStringLiteral("ids")).toArray())
        w.ids.append(id.toString());
    w.scrollTop = o.value(QStringLiteral("st")).toInt();
    w.scrollHeight = o.value(QStringLiteral("sh")).toInt();
    w.clientHeight = o.value(QStringLiteral("ch")).toInt();
    return w;
}

// Top of item n's element relative to the top of the window, or a large
// negative number when it is not loaded.
inline double ItemViewportTop(CCVirtualHtmlEditBase& view, int n)
{
    return Js(view, QStringLiteral("(function () { var e = document.getElementById('para%1');"
                                   " return e ? e.getBoundingClientRect().top : -1e9; })()")
                        .arg(n))
        .toDouble();
}

inline void ScrollTo(CCVirtualHtmlEditBase& view, int top)
{
    Js(view, QStringLiteral("(document.scrollingElement.scrollTop = %1, 0)").arg(top));
}
