#pragma once

#include "base/InterfaceLanguage.h"

#include <QString>

// Language identifiers (Windows LANGIDs: primary language in the low 10 bits,
// sublanguage above them) and the names of languages and scripts in the words
// of the interface language.

// "EN", "FA", "AR", "AZ"/"AZL", "AZC", "RU", "TR" in any case; -1 for any other code.
int LangIdFromCode(const QString& code);

// The name of language langId in interface uiLangId; "Unknown Language!" for
// a primary language without a name.
QString LanguageName(int langId, int uiLangId);

// The script of an Azerbaijani variant in interface uiLangId; empty for every
// other language and where the interface names no script.
QString ScriptName(int langId, int uiLangId);

// LanguageName, followed by " (script)" when the language has a script name.
QString LanguageDisplayName(int uiLangId, int langId);
