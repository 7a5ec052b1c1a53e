#pragma once

#include <QStringList>

#include <functional>

class QLocale;

// LANGID of the interface language that serves a locale: 1033 for English and
// the "C" locale, 0 for a language the program has no interface for.
int LangIdOfLocale(const QLocale& locale);

// The desktop's interface languages, best first (LANGUAGE, then LC_ALL,
// LC_MESSAGES or LANG, as the system locale reads them); empty when none of
// those variables is set, so the desktop's language cannot be known.
QStringList DesktopUiLanguages();

// The interface language of a user without a stored choice: the first of the
// desktop's languages that `hasModule` accepts, else English; `unreadable`
// when the desktop names no language at all.
int FirstStartLanguage(const QStringList& desktopLanguages, const std::function<bool(int)>& hasModule, int unreadable);
