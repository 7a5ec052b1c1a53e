#pragma once

#include <QDialog>

class QTabWidget;

// The About dialog: one tab per string from 4000 on (until the first missing
// one); tab i shows the program's HTML page 179 + i in the web engine, created
// when the tab is first shown.
class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    CAboutDialog(bool rightToLeft, QWidget* parent = nullptr);

    static QString PageResource(int tab);

private:
    void ShowTab(int index);

    QTabWidget* m_tabs;
};
