#pragma once

#include "render/print/PageRange.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QRadioButton;

// What the page range dialog keeps from one print command to the next on
// the same book: its choice and the texts as typed.
struct PageRangeMemory {
    bool rangeMode = true;
    QString fromText = QStringLiteral("1");
    QString toText;
};

// The page range dialog of a print command: All Pages, or From ... To, in
// the numbers of the book's printed pages. It is made for each command, in
// the interface language and direction of that moment, titled with the
// command's name; what it remembers lives in a PageRangeMemory.
class CCPrintPreviewPageRange : public QDialog {
    Q_OBJECT
public:
    enum ControlId { IdAllPages = 1146, IdFromPages = 1147, IdFrom = 1148, IdTo = 1149 };

    CCPrintPreviewPageRange(QWidget* parent, int commandId, PageRangeMemory& memory, int lowestPage, int highestPage);

    // Shows a dialog for the command; the range of its OK, none on Cancel.
    static std::optional<PageRangeChoice> Ask(QWidget* parent, int commandId, PageRangeMemory& memory, int lowestPage,
                                              int highestPage);

    // The range of the last OK.
    const PageRangeChoice& Choice() const { return m_choice; }

    void accept() override;

private:
    QRadioButton* m_all = nullptr;
    QRadioButton* m_range = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    PageRangeMemory& m_memory;
    int m_lowestPage = 1;
    int m_highestPage = 65535;
    PageRangeChoice m_choice;
};
