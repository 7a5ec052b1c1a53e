/*
 * Relabels the standard buttons from the string table before running the dialog; where the button
 * box or a button is not found, that step is skipped and the dialog still runs.
 */
#include "base/window/ChooseColor.h"

#include "base/StringTable.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QColor ChooseColor(const QColor& initial, QWidget* owner)
{
    QColorDialog dialog(initial, owner);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(LoadString(7007));
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(LoadString(7008));
    }
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}
