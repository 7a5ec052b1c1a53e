#pragma once

#include <QDialog>

class QListWidget;
class QMdiArea;

// The windows list: every open document window, with buttons to activate
// or close the chosen ones.
class CWindowsDialog : public QDialog {
    Q_OBJECT
public:
    CWindowsDialog(QMdiArea& area, QWidget* parent = nullptr);

private:
    void Fill();

    QMdiArea& m_area;
    QListWidget* m_list;
};
