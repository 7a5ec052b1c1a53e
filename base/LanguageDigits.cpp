/*
 * Swaps digits one character for one by their distance from a script's zero, so a text keeps its
 * length and positions.
 */
#include "base/LanguageDigits.h"

#include "base/InterfaceLanguage.h"

namespace {

constexpr char16_t kArabicZero = u'\u0660';
constexpr char16_t kPersianZero = u'\u06F0';

char16_t ZeroOf(int langId)
{
    switch (InterfaceLanguage::PrimaryOf(langId)) {
    case 1: return kArabicZero;
    case 41: return kPersianZero;
    default: return u'0';
    }
}

} // namespace

QString LanguageDigits::Localize(const QString& text, int langId)
{
    const char16_t zero = ZeroOf(langId);
    if (zero == u'0')
        return text;
    QString out = text;
    for (QChar& c : out) {
        // Persian "7" becomes U+06F0 + 7 = U+06F7. Only 0-9 match, so digits already localized
        // pass through unchanged.
        if (c >= u'0' && c <= u'9')
            c = QChar(zero + (c.unicode() - u'0'));
    }
    return out;
}

QString LanguageDigits::Interface(const QString& text)
{
    return Localize(text, InterfaceLanguage::Get());
}

QString LanguageDigits::Western(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // U+0665 has the digit value 5 and becomes "5".
        if (c.isDigit() && c.digitValue() >= 0)
            c = QChar(u'0' + c.digitValue());
    }
    return out;
}
