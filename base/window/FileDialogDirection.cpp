#include "base/window/FileDialogDirection.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

constexpr QChar kLeftToRightIsolate(0x2066);
constexpr QChar kPopDirectionalIsolate(0x2069);

// Draws the size and date columns left to right inside the mirrored list.
class LeftToRightColumns : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() > 0)
            option->direction = Qt::LeftToRight;
    }
};

// "PDF files (*.pdf)" with its pattern isolated, so the parentheses keep
// the pattern whole in a right-to-left line.
QString IsolatedPattern(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    if (open < 0 || !filter.endsWith(u')') || filter.contains(kLeftToRightIsolate))
        return filter;
    return filter.left(open) + kLeftToRightIsolate + filter.mid(open) + kPopDirectionalIsolate;
}

} // namespace

void CFileDialogDirection::Apply(QDialog& dialog)
{
    if (dialog.layoutDirection() != Qt::RightToLeft)
        return;
    // Folder paths and typed file names read left to right: the file
    // dialog's folder and name, the print dialog's output file.
    for (const char* name : {"lookInCombo", "fileNameEdit", "filename"}) {
        if (auto* widget = dialog.findChild<QWidget*>(QLatin1String(name)))
            widget->setLayoutDirection(Qt::LeftToRight);
    }
    // A line edit takes its text's direction from the first letter, so a
    // name in Arabic letters would read "pdf.name". The direction key sets
    // the text's direction to left to right for good, without a mark in the
    // text that would become part of the file name.
    for (const char* name : {"fileNameEdit", "filename"}) {
        if (auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(name))) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &key);
        }
    }
    if (!qobject_cast<QFileDialog*>(&dialog))
        return;
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < types->count(); ++i)
            types->setItemText(i, IsolatedPattern(types->itemText(i)));
    }
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        details && !dynamic_cast<LeftToRightColumns*>(details->itemDelegate())) {
        details->setItemDelegate(new LeftToRightColumns(details));
    }
}

bool CFileDialogDirection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QDialog*>(watched))
            Apply(*dialog);
    }
    return QObject::eventFilter(watched, event);
}
