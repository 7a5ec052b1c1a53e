/*
 * Turns the desktop's language list into one LANGID for a first start. The list is read only when
 * one of four environment variables is non-empty; each name then goes through QLocale to a LANGID,
 * and the first one the caller's predicate accepts wins.
 */
#include "base/LanguageCodes.h"

#include <QLocale>

int LangIdOfLocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::C:
    case QLocale::English: return 1033;
    case QLocale::Persian: return 1065;
    case QLocale::Arabic: return 1025;
    case QLocale::Azerbaijani: return locale.script() == QLocale::CyrillicScript ? 2092 : 1068;
    case QLocale::Russian: return 1049;
    case QLocale::Turkish: return 1055;
    default: return 0;
    }
}

QStringList DesktopUiLanguages()
{
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            return QLocale::system().uiLanguages();
    }
    return {};
}

int FirstStartLanguage(const QStringList& desktopLanguages, const std::function<bool(int)>& hasModule, int unreadable)
{
    if (desktopLanguages.isEmpty())
        return unreadable;
    for (const QString& name : desktopLanguages) {
        // QLocale reads a name it does not know as "C"; only "C" itself means English.
        const QLocale locale(name);
        if (locale.language() == QLocale::C && name != u"C" && name != u"POSIX")
            continue;
        const int langId = LangIdOfLocale(locale);
        // Zero is ruled out first, so the predicate is not asked about a language without an id.
        // For a list of German, then Turkish, German gives 0 and 1055 is tried next.
        if (langId != 0 && hasModule(langId))
            return langId;
    }
    return 1033;
}
