#include "base/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

// The hand-written strings must match Qt's JSON writer byte for byte, the
// characters it escapes and the broken surrogate pairs a cut text can hold
// included.
TEST(JsonText, WritesStringsAsQtDoes)
{
    const QString lone = QString(QChar(0xD83D));
    const QString cases[] = {
        QString(),
        QStringLiteral("plain ascii ~ 0x7f:\x7f"),
        QStringLiteral("quote \" backslash \\ slash /"),
        QStringLiteral("\b\f\n\r\t\x01\x1f"),
        QString(QChar(0)) + QStringLiteral("nul"),
        QStringLiteral("بِسۡمِ ٱللَّهِ [ٱلرَّحۡمَٰنِ] … Ё ü"),
        QStringLiteral("\u2028\u2029\uFEFF\uFFFE\uFFFF"),
        QStringLiteral("pair 😀 end"),
        QStringLiteral("high ") + lone + QStringLiteral(" alone"),
        QStringLiteral("low ") + QChar(0xDE00) + QStringLiteral(" alone"),
        lone + lone + QChar(0xDE00),
        QStringLiteral("ends high ") + lone,
    };
    for (const QString& text : cases) {
        QByteArray written("[");
        AppendJsonString(written, text);
        written += ']';
        EXPECT_EQ(written, QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)) << text.toStdString();
    }
}
