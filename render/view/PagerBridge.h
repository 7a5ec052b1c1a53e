#pragma once

#include <QObject>
#include <QString>

// The paged view as the shell page's window script sees it.
class ICPagerHost {
public:
    virtual ~ICPagerHost() = default;
    // The HTML of items first .. first + count - 1 that exist, one after another.
    virtual QString PagerItemsHtml(int first, int count) = 0;
    virtual void PagerRequestUpdate() = 0;
    virtual void PagerReply(int token, const QString& json) = 0;
    virtual void PagerSelectionChanged(bool hasSelection) = 0;
};

// The web channel object "pager": the window script fetches items through
// it, reports scroll events and selection changes, and answers the view's
// calls.
class CCPagerBridge : public QObject {
    Q_OBJECT
public:
    CCPagerBridge(ICPagerHost& host, QObject* parent) : QObject(parent), m_host(host) {}

    Q_INVOKABLE QString GetItems(int first, int count) { return m_host.PagerItemsHtml(first, count); }
    Q_INVOKABLE void RequestUpdate() { m_host.PagerRequestUpdate(); }
    Q_INVOKABLE void Reply(int token, const QString& json) { m_host.PagerReply(token, json); }
    Q_INVOKABLE void SelectionChanged(bool hasSelection) { m_host.PagerSelectionChanged(hasSelection); }

private:
    ICPagerHost& m_host;
};
