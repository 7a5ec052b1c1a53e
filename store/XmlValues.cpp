#include "store/XmlValues.h"

#include <limits>

int32_t DecimalValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(kLimit, value * 10 + (text[i].unicode() - u'0'));
    if (negative)
        return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

int32_t LanguageFromCode(QStringView code)
{
    // Full language identifiers of the codes; the provider keeps the low 10 bits.
    static const struct {
        const char16_t* code;
        int32_t langId;
    } codes[] = {
        {u"EN", 1033}, {u"FA", 1065}, {u"AR", 1025}, {u"AZ", 1068}, {u"AZL", 1068}, {u"AZC", 2092}, {u"RU", 1049}, {u"TR", 1055},
    };
    for (const auto& entry : codes) {
        if (code.compare(QStringView(entry.code), Qt::CaseInsensitive) == 0)
            return entry.langId & 0x3FF;
    }
    return -1;
}

int32_t CreatorRole(QStringView role)
{
    static const char16_t* const roles[] = {u"author", u"translator", u"owner", u"Editor"};
    for (int32_t i = 0; i < 4; ++i) {
        if (role == QStringView(roles[i]))
            return i + 1;
    }
    return 0;
}
