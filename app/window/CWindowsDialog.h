#pragma once

#include <QDialog>

class QListWidget;
class CDocumentArea;

// The windows list: every open document window of every tab group, with buttons to activate
// or close the chosen ones.
class CWindowsDialog : public QDialog {
    Q_OBJECT
public:
    CWindowsDialog(CDocumentArea& area, QWidget* parent = nullptr);

private:
    void Fill();

    CDocumentArea& m_area;
    QListWidget* m_list;
};
