#include "ShellTestSupport.h"

#include "app/window/CSingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QUuid>

namespace {

TEST(SingleInstance, SecondCopyHandsItsFileToTheFirst)
{
    const QString name = QStringLiteral("vesk-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    CSingleInstance first(name);
    QStringList received;
    qint64 sender = 0;
    QObject::connect(&first, &CSingleInstance::FileHandedOver, [&](const QString& file, qint64 process) {
        received.append(file);
        sender = process;
    });
    EXPECT_FALSE(first.HandOverOrListen(QStringLiteral("first.xml")));
    EXPECT_TRUE(first.IsListening());

    CSingleInstance second(name);
    EXPECT_TRUE(second.HandOverOrListen(QStringLiteral("books/second book.xml")));
    EXPECT_FALSE(second.IsListening());
    ASSERT_TRUE(WaitFor([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{QDir::current().absoluteFilePath(QStringLiteral("books/second book.xml"))});
    EXPECT_EQ(sender, QCoreApplication::applicationPid());
}

TEST(SingleInstance, StaleSocketDoesNotBlockTheFirstCopy)
{
    const QString name = QStringLiteral("vesk-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        CSingleInstance crashed(name);
        crashed.HandOverOrListen(QStringLiteral("a.xml"));
    }
    CSingleInstance next(name);
    EXPECT_FALSE(next.HandOverOrListen(QStringLiteral("b.xml")));
    EXPECT_TRUE(next.IsListening());
}

} // namespace
