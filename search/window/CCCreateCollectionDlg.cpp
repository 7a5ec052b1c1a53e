/*
 * Shows a small form with one name field and keeps OK in step with what is typed. Name() trims the
 * text, and both the OK check and the caller use it, so they agree on what counts as empty.
 */
#include "search/window/CCCreateCollectionDlg.h"

#include "base/StringTable.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CCCreateCollectionDlg::CCCreateCollectionDlg(bool rightToLeft, QWidget* parent)
    : QDialog(parent)
    , m_name(new QLineEdit(this))
{
    setWindowTitle(LoadString(1160));
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    m_name->setObjectName(QStringLiteral("edit1166"));
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(LoadString(7007), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    buttons->addButton(LoadString(7008), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A name made of blanks alone trims to nothing and leaves OK disabled. The direct call below
    // sets the state for the empty field at the start, before any textChanged arrives.
    const auto updateOk = [this] { m_ok->setEnabled(!Name().isEmpty()); };
    connect(m_name, &QLineEdit::textChanged, this, updateOk);
    updateOk();

    auto* note = new QLabel(LoadString(7041), this);
    note->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(LoadString(7040), m_name);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    // At least 360 pixels wide; the height of 0 leaves the layout's own height in force.
    resize(sizeHint().expandedTo(QSize(360, 0)));
}

void CCCreateCollectionDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
    m_name->setFocus(Qt::OtherFocusReason);
}

QString CCCreateCollectionDlg::Name() const
{
    return m_name->text().trimmed();
}
