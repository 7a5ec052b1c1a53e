#pragma once

#include <QWebEnginePage>

// A page of the program's profile that accepts only its first navigation
// (the one loading its own page); every later navigation, link click or
// script redirect is refused, and no new windows are opened.
class CCWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit CCWebPage(QObject* parent = nullptr);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
        int lineNumber, const QString& sourceId) override;

private:
    bool m_navigated = false;
};
