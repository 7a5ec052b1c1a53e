#pragma once

#include <QString>

// Turns a book's raw item text into what its reader shows (the book view
// installs its XML-to-HTML converter on the provider).
class ICTextConverter {
public:
    virtual QString Convert(const QString& text) = 0;
    virtual ~ICTextConverter() = default;
};
