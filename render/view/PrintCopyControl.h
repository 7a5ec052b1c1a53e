#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QObject>
#include <QPageLayout>
#include <QString>

#include <functional>

class CCWebPage;

// What a print job lays out: the items `first` ... `last` (-1: up to the
// last of `count`), each given as HTML by `itemHtml`, after `headerHtml`,
// with the window's style sheet and text direction.
struct PrintRequest {
    std::function<QString(int)> itemHtml;
    int count = 0;
    int first = 0;
    int last = -1;
    QString headerHtml;
    QString styleSheet;
    bool rightToLeft = false;
    // Called with (current, first, last) as items are loaded; false stops
    // the loading, and what was loaded is still printed.
    std::function<bool(int, int, int)> progress;
};

// The hidden copy of a book window's document into which a range of items
// is rendered for printing: an engine page of the print template, filled
// item by item, then printed to PDF by the engine. It never shows, and the
// book window's own document is not touched.
class CCPrintCopyControl : public QObject {
    Q_OBJECT
public:
    explicit CCPrintCopyControl(QObject* parent = nullptr);

    // Waits (running the event loop) until the template page has loaded.
    bool WaitReady(int timeoutMs);
    // Replaces the page's content with the request's header and items.
    bool Fill(const PrintRequest& request, QString& error);
    // The filled page laid out on pages of `layout` as a PDF, with the page
    // headers and footers added; empty with `error` set on failure.
    QByteArray PrintToPdf(const QPageLayout& layout, QString& error);

    // Fill and PrintToPdf in one; the page is emptied afterwards.
    QByteArray MakePdf(const PrintRequest& request, const QPageLayout& layout, QString& error);

private:
    QJsonValue Run(const QString& code, int timeoutMs = 60000);

    CCWebPage* m_page = nullptr;
    bool m_loaded = false;
    bool m_failed = false;
};
