#include "base/LanguageDigits.h"

#include <gtest/gtest.h>

// Each language's digits, and text around them left as it is.
TEST(LanguageDigits, EachLanguageWritesItsOwnDigits)
{
    const struct {
        int langId;
        const char* text;
        const char* shown;
    } cases[] = {
        {1025, "Page 1907 / 2,30", "Page ١٩٠٧ / ٢,٣٠"},
        {3073, "0-9", "٠-٩"},
        {1065, "125%", "۱۲۵%"},
        {1033, "125%", "125%"},
        {1049, "4/января/2027", "4/января/2027"},
        {1068, "12", "12"},
        {1065, "۱۲ and ١٢", "۱۲ and ١٢"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageDigits::Localize(QString::fromUtf8(c.text), c.langId), QString::fromUtf8(c.shown)) << c.text;
}

// Typed page labels in either eastern set read as 0-9; other letters stay.
TEST(LanguageDigits, TypedEasternDigitsReadAsWestern)
{
    EXPECT_EQ(LanguageDigits::Western(QStringLiteral("۱۲۳-٤٥٦ ab 7")), QStringLiteral("123-456 ab 7"));
    EXPECT_EQ(LanguageDigits::Western(QStringLiteral("\u06EF\u06FA\u065F")), QStringLiteral("\u06EF\u06FA\u065F"));
}
