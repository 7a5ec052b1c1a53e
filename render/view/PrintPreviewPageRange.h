#pragma once

#include "render/print/PageRange.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

// The page range dialog of a print command: All Pages, or From ... To. Its
// texts and choice carry over from one print command to the next on the
// same book; the view makes a new one when it closes its book.
class CCPrintPreviewPageRange : public QDialog {
    Q_OBJECT
public:
    enum ControlId { IdAllPages = 1146, IdFromPages = 1147, IdFrom = 1148, IdTo = 1149 };

    explicit CCPrintPreviewPageRange(QWidget* parent = nullptr);

    // The highest page the numbers may name; set before every showing.
    void SetHighestPage(int page) { m_highestPage = page; }
    int HighestPage() const { return m_highestPage; }
    // The range of the last OK.
    const PageRangeChoice& Choice() const { return m_choice; }

    int exec() override;
    void accept() override;

private:
    QRadioButton* m_all = nullptr;
    QRadioButton* m_range = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    int m_highestPage = 65535;
    bool m_rangeMode = true;
    QString m_fromText = QStringLiteral("1");
    QString m_toText;
    PageRangeChoice m_choice;
};
