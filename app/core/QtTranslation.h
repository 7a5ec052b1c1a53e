#pragma once

#include <QString>
#include <QTranslator>

#include <memory>

// Qt's own texts (file, print, colour and input dialogs, standard buttons)
// in the interface language, from Qt's translation files. Qt ships none for
// Azerbaijani: the Latin-script interface takes the Turkish texts, the
// Cyrillic one the Russian texts, the languages its readers also read.
class QtTranslation {
public:
    // The locale name of Qt's texts for a LANGID; empty for English and for
    // languages without a mapping (Qt's built-in English texts then stay).
    static QString LocaleFor(int langId);

    // Installs Qt's translation for the language in place of the one before;
    // false when the language has one but its file could not be loaded
    // (the built-in English texts are then in force).
    bool Apply(int langId, const QString& folder = DefaultFolder());

    static QString DefaultFolder();

private:
    std::unique_ptr<QTranslator> m_translator;
};
