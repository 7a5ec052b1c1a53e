#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for the name of a new collection; OK is enabled only while a name is
// typed.
class CCCreateCollectionDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCCreateCollectionDlg(bool rightToLeft, QWidget* parent = nullptr);

    // The typed name without surrounding blanks.
    QString Name() const;
    QLineEdit* NameEdit() const { return m_name; }
    QPushButton* OkButton() const { return m_ok; }

protected:
    // The dialog takes the keyboard from the collections dialog under it, so
    // a typed name never reaches that dialog's book filter.
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* m_name;
    QPushButton* m_ok;
};
