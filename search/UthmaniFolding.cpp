#include "search/UthmaniFolding.h"

#include <QList>

namespace vesk {

namespace {
constexpr char32_t kTatweel = 0x0640;
constexpr char32_t kSuperscriptAlef = 0x0670;
constexpr char32_t kAlefWasla = 0x0671;
constexpr char32_t kAlef = 0x0627;
} // namespace

bool IsUthmaniMark(char32_t c)
{
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x0656 && c <= 0x065F) || c == kSuperscriptAlef
        || (c >= 0x06D6 && c <= 0x06ED);
}

UthmaniFold FoldUthmaniChar(char32_t c, char32_t next)
{
    if (c == kAlefWasla)
        return {kAlef, false};
    if (IsUthmaniMark(c) || (c == kTatweel && next == kSuperscriptAlef))
        return {c, true};
    return {c, false};
}

QString FoldUthmani(QStringView text)
{
    QString result;
    result.reserve(text.size());
    const QList<uint> chars = text.toUcs4();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t next = i + 1 < chars.size() ? chars[i + 1] : 0;
        const UthmaniFold fold = FoldUthmaniChar(chars[i], next);
        if (!fold.mark)
            result.append(QStringView(QChar::fromUcs4(fold.ch)));
    }
    return result;
}

} // namespace vesk
