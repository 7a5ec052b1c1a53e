#include "base/LanguageCodes.h"

#include <QLocale>

int SystemLocaleLangId()
{
    const QLocale locale = QLocale::system();
    switch (locale.language()) {
    case QLocale::Persian: return 1065;
    case QLocale::Arabic: return 1025;
    case QLocale::Azerbaijani: return locale.script() == QLocale::CyrillicScript ? 2092 : 1068;
    case QLocale::Russian: return 1049;
    case QLocale::Turkish: return 1055;
    default: return 1033;
    }
}
