/*
 * Runs a modal text prompt with button captions from the string table.
 */
#include "base/window/TextInput.h"

#include "base/StringTable.h"

#include <QInputDialog>

QString AskText(QWidget* owner, const QString& caption, const QString& label, const QString& text, bool* ok)
{
    QInputDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    dialog.setOkButtonText(LoadString(7007));
    dialog.setCancelButtonText(LoadString(7008));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    // Confirming an empty field also returns an empty string; only `ok` tells it from a cancel.
    return accepted ? dialog.textValue() : QString();
}
