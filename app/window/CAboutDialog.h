#pragma once

#include <QDialog>

class QTabWidget;

// The About dialog: one tab per string from 4000 on (until the first missing
// one); tab i shows the HTML text of string 4010 + i in the interface
// language, in the web engine, made when the tab is first shown.
class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    CAboutDialog(bool rightToLeft, QWidget* parent = nullptr);

    // The page of a tab: the page frame around the tab's text.
    static QString PageHtml(int tab, bool rightToLeft);

private:
    void ShowTab(int index);

    QTabWidget* m_tabs;
    bool m_rightToLeft;
};
