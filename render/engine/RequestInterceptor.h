#pragma once

#include <QMutex>
#include <QStringList>
#include <QWebEngineUrlRequestInterceptor>

// Lets a page load only what the program itself provides: "res" addresses,
// inline data, and files inside the data folder. Everything else (network,
// other files) is refused, so no request ever leaves the program.
class CCRequestInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    static bool IsAllowed(const QUrl& url);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Addresses refused so far, oldest first (for diagnostics).
    static QStringList RefusedRequests();

private:
    static QMutex s_mutex;
    static QStringList s_refused;
};
