#pragma once

#include <QComboBox>

class CCEdit;

// An editable combo box whose text field is a CCEdit that follows the
// keyboard layout; it passes the field's input-language changes on.
class CCComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CCComboBox(QWidget* parent = nullptr);
    CCEdit* Edit() const { return m_edit; }

Q_SIGNALS:
    void InputLanguageChanged();

private:
    CCEdit* m_edit;
};
