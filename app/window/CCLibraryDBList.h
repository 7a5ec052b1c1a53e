#pragma once

#include <QDialog>

class QListWidget;

// The "Library" dialog: the catalogue's libraries by name in the interface
// language; Ok keeps the chosen library's number.
class CCLibraryDBList : public QDialog {
    Q_OBJECT
public:
    CCLibraryDBList(int langId, bool rightToLeft, QWidget* parent = nullptr);

    // The chosen library, -1 when none was chosen.
    int LibraryId() const { return m_libraryId; }
    QListWidget* List() const { return m_list; }

    void accept() override;

private:
    QListWidget* m_list;
    int m_libraryId = -1;
};
