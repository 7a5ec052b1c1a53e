#include "app/core/QtTranslation.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Which of Qt's translations each interface language takes.
TEST(QtTranslation, LanguagesTakeQtsTextsOfTheirOwnOrOfARelatedLanguage)
{
    const struct {
        int langId;
        const char* locale;
    } cases[] = {{1033, ""}, {1065, "fa"}, {1025, "ar"}, {1049, "ru"}, {1055, "tr"},
                 {1068, "tr"}, {2092, "ru"}, {3073, "ar"}, {1031, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(QtTranslation::LocaleFor(c.langId), QString::fromLatin1(c.locale)) << c.langId;
}

// A switch replaces the translation before it; a missing file leaves Qt's
// English texts rather than the previous language's.
TEST(QtTranslation, SwitchReplacesThePreviousTranslation)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    QtTranslation texts;
    ASSERT_TRUE(texts.Apply(1049));
    EXPECT_EQ(lookIn(), QStringLiteral("Перейти к:"));
    ASSERT_TRUE(texts.Apply(1055));
    EXPECT_EQ(lookIn(), QStringLiteral("Arama konumu:"));
    ASSERT_TRUE(texts.Apply(1033));
    EXPECT_EQ(lookIn(), QStringLiteral("Look in:"));

    QTemporaryDir empty;
    ASSERT_TRUE(texts.Apply(1049));
    EXPECT_FALSE(texts.Apply(1065, empty.path()));
    EXPECT_EQ(lookIn(), QStringLiteral("Look in:"));
}
