#pragma once

#include <QDialog>

// Shows a help page of the interface language.
class CHelpViewer : public QDialog {
    Q_OBJECT
public:
    CHelpViewer(const QString& file, bool rightToLeft, QWidget* parent = nullptr);
};
