#include "textutil/window/CCComboBox.h"

#include "textutil/window/CCEdit.h"

CCComboBox::CCComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    m_edit = new CCEdit(this, true);
    setLineEdit(m_edit);
    setInsertPolicy(QComboBox::NoInsert);
    connect(m_edit, &CCEdit::InputLanguageChangedSignal, this, &CCComboBox::InputLanguageChanged);
}
