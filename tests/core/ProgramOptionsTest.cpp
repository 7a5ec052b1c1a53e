/*
 * Runs ParseProgramOptions over a table of argument lists and compares the whole result for each
 * row. The first entry of a list is the program's name and is not taken as a book; a list without
 * even that entry is accepted too. The help text is checked once, after the loop.
 */
#include "app/core/ProgramOptions.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TEST(ProgramOptionsTest, ReadsTheCommandLine)
{
    struct Case {
        QStringList arguments;
        QString library;
        QString file;
        bool help;
        bool version;
        const char* error;  // a word of the message, none when empty
    };
    const QString program = QStringLiteral("vesk-library");
    // A value for --library may follow as the next argument or after an equals sign. With neither,
    // or with nothing after the sign, the result is an error that names the option.
    const Case cases[] = {
        {{program}, {}, {}, false, false, ""},
        {{}, {}, {}, false, false, ""},
        {{program, QStringLiteral("book.xml")}, {}, QStringLiteral("book.xml"), false, false, ""},
        {{program, QStringLiteral("--library"), QStringLiteral("/lib"), QStringLiteral("book.xml")},
         QStringLiteral("/lib"), QStringLiteral("book.xml"), false, false, ""},
        {{program, QStringLiteral("--library=/lib")}, QStringLiteral("/lib"), {}, false, false, ""},
        {{program, QStringLiteral("--version")}, {}, {}, false, true, ""},
        {{program, QStringLiteral("-h")}, {}, {}, true, false, ""},
        {{program, QStringLiteral("--library")}, {}, {}, false, false, "library"},
        {{program, QStringLiteral("--library=")}, {}, {}, false, false, "library"},
        {{program, QStringLiteral("a.xml"), QStringLiteral("b.xml")}, {}, {}, false, false, "one book"},
        {{program, QStringLiteral("--frobnicate")}, {}, {}, false, false, "frobnicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ProgramOptions options = ParseProgramOptions(c.arguments);
        // The fields are compared on failing rows as well, so an error must leave them at their
        // defaults: "a.xml b.xml" gives no file, not "a.xml".
        EXPECT_EQ(options.library, c.library);
        EXPECT_EQ(options.file, c.file);
        EXPECT_EQ(options.help, c.help);
        EXPECT_EQ(options.version, c.version);
        // An empty literal begins with its terminating zero, so such a row takes the else branch.
        if (*c.error)
            EXPECT_TRUE(options.error.contains(QLatin1String(c.error))) << options.error.toStdString();
        else
            EXPECT_EQ(options.error, QString());
    }
    EXPECT_TRUE(ProgramOptionsHelp().contains(QStringLiteral("--library DIR")));
}

} // namespace
