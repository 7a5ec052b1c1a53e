#pragma once

#include <QString>

// Digits as the interface language writes them: Arabic with Arabic-Indic
// digits (٠-٩), Farsi with the Persian ones (۰-۹), every other language with
// 0-9. Only the interface's own numbers go through here; book text keeps
// the digits it has.
class LanguageDigits {
public:
    // The text with 0-9 written in the language's digits.
    static QString Localize(const QString& text, int langId);
    // The same in the interface language in force.
    static QString Interface(const QString& text);
    static QString Interface(qint64 number) { return Interface(QString::number(number)); }
    // Text with the decimal digits of every script (Arabic-Indic, Persian
    // and others) written as 0-9.
    static QString Western(const QString& text);
};
