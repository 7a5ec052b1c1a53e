#pragma once

#include <QObject>

class QDialog;

// Qt's own file and print dialogs in a right-to-left interface: paths, sizes
// and file patterns are left-to-right texts that the right-to-left order
// scrambles ("tmp/walk2/", "KiB 118", "(pdf.*)"). Once installed on the
// application, every such dialog shown keeps them in their own direction.
class CFileDialogDirection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Isolates the dialog's paths, sizes and patterns when it lays out right to left.
    static void Apply(QDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
