#include "app/core/SearchTextFolding.h"

#include "search/UthmaniFolding.h"

QString FoldSearchText(const QString& text)
{
    const QString plain = vesk::FoldUthmani(text);
    QString out;
    out.reserve(plain.size());
    for (const QChar c : plain) {
        const char16_t u = c.unicode();
        switch (u) {
        case 0x0623: case 0x0625: out += QChar(0x0627); continue;
        case 0x0624: out += QChar(0x0648); continue;
        case 0x0626: case 0x0649: case 0x06CC: out += QChar(0x064A); continue;
        case 0x0629: out += QChar(0x0647); continue;
        case 0x06A9: out += QChar(0x0643); continue;
        case 0x0670: case 0x200C: case 0x200F: continue;
        default: break;
        }
        if (u >= 0x064B && u <= 0x0655)
            continue;
        out += c.toLower();
    }
    return out;
}
