#pragma once

#include <QDialog>
#include <QUrl>

class QPushButton;
class QTextBrowser;

// The help window: shows a help page of the interface language, scrolled
// to the topic asked for. It stays open beside the program and is reused
// for the next topic.
class CHelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit CHelpViewer(QWidget* parent = nullptr);

    // Shows the page at `address` (a local file, with the topic's anchor as
    // its fragment) and brings the window up.
    void ShowTopic(const QUrl& address, bool rightToLeft);
    QUrl Topic() const;

private:
    QTextBrowser* m_browser;
    QPushButton* m_close;
};
