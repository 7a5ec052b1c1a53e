#pragma once

#include <QByteArray>
#include <QWebEngineUrlSchemeHandler>

// Serves "res://<module>/<name>" addresses from the program's embedded
// resources: a numeric name is the HTML resource of that number (the viewer
// shell page 178, the print template 177), any other name a file of the
// pages folder (scripts, images). The module part is ignored.
class CCResSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    static QByteArray Scheme() { return QByteArrayLiteral("res"); }

    // The embedded resource path of an address path ("/178", "/pager.js"),
    // empty when the path names nothing that may be served.
    static QString ResourcePath(const QString& urlPath);
    static QString MimeType(const QString& resourcePath);
    // What is served for an embedded resource: a page with its style
    // sheets and scripts put in (see CCInlinedPage), any other file as it
    // is; null when there is no such resource.
    static QByteArray Served(const QString& resourcePath);

    void requestStarted(QWebEngineUrlRequestJob* job) override;
};
