#include "base/window/FileDialogDirection.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

struct Shown {
    Qt::LayoutDirection lookIn;
    Qt::LayoutDirection fileName;
    QString type;
    QString name;
    // Whether the name's end is drawn right of its start: its letters run
    // left to right, the Arabic run kept whole before the extension.
    bool nameEndsRight;
};

const QString kArabicName = QStringLiteral("القرآن الكريم.pdf");

// The save dialog of PDF export, shown through the application's filter.
Shown ShowSaveDialog(Qt::LayoutDirection direction, const QString& folder)
{
    CFileDialogDirection filter;
    qApp->installEventFilter(&filter);
    QFileDialog dialog(nullptr, QString(), folder, QStringLiteral("ملفات PDF (*.pdf)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLayoutDirection(direction);
    dialog.show();
    dialog.selectFile(kArabicName);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setCursorPosition(0);
    const int start = name->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    name->setCursorPosition(static_cast<int>(name->text().size()));
    const int end = name->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    Shown shown{dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"))->layoutDirection(),
                name->layoutDirection(),
                dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText(),
                name->text(),
                end > start};
    qApp->removeEventFilter(&filter);
    return shown;
}

} // namespace

// Right to left, the folder path and the file name read left to right (a
// name in Arabic letters too, its text unchanged) and the pattern is
// isolated; left to right nothing changes.
TEST(FileDialogDirection, RightToLeftDialogIsolatesPathsAndPatterns)
{
    QTemporaryDir folder;
    const Shown rtl = ShowSaveDialog(Qt::RightToLeft, folder.path());
    EXPECT_EQ(rtl.lookIn, Qt::LeftToRight);
    EXPECT_EQ(rtl.fileName, Qt::LeftToRight);
    EXPECT_EQ(rtl.type, QStringLiteral("ملفات PDF \u2066(*.pdf)\u2069"));
    EXPECT_EQ(rtl.name, kArabicName);
    EXPECT_TRUE(rtl.nameEndsRight);

    const Shown ltr = ShowSaveDialog(Qt::LeftToRight, folder.path());
    EXPECT_EQ(ltr.type, QStringLiteral("ملفات PDF (*.pdf)"));
}
