/*
 * Checks the step that copies a page's style sheets and scripts into the page, so that it loads
 * without further requests. Each inlined script is admitted by its SHA-256 hash in the content
 * security policy, which takes the place of the general 'self' source. A table covers the
 * rewriting with files from memory, and a second test takes the real viewer shell and recomputes
 * its hashes from the scripts found in it.
 */
#include "render/engine/InlinedPage.h"
#include "render/engine/ResSchemeHandler.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QByteArray kPolicy = R"(<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self'; style-src 'self'">)";

TEST(InlinedPage, PutsTheNamedFilesIntoThePageAndAllowsOnlyTheirScripts)
{
    // The second script has a non-ASCII letter, so its hash depends on the exact UTF-8 bytes. The
    // last holds a closing tag in capitals, which ends a script element just as a lower-case one
    // does.
    const QHash<QString, QByteArray> files = {
        { QStringLiteral("a.css"), "p { color: red; }" },
        { QStringLiteral("a.js"), "var a = 1;" },
        { QStringLiteral("b.js"), "var b = '\xd8\xa8';" },
        { QStringLiteral("ends.js"), "var s = '</SCRIPT><script>x()';" },
    };
    // An unknown name yields an empty array, which is how the missing file of the table appears to
    // Inline.
    const CCInlinedPage::Reader read = [&](const QString& name) { return files.value(name); };
    // Worked out here without HashSource, so the first case checks the hash format independently.
    const QByteArray hashA = "'sha256-" + QCryptographicHash::hash("var a = 1;", QCryptographicHash::Sha256).toBase64() + "'";
    struct Case {
        const char* what;
        QByteArray page;
        QByteArray expected;
    };
    // When a file cannot be inlined, both its tag and the policy stay, because the page still has
    // to load it from 'self'. Only inlined scripts change script-src; style-src keeps its value in
    // each case.
    const Case cases[] = {
        { "style and script", kPolicy + R"(<link rel="stylesheet" href="a.css"><script src="a.js"></script>)",
          R"(<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src )" + hashA
              + R"(; style-src 'self'"><style>p { color: red; }</style><script>var a = 1;</script>)" },
        { "two scripts, both hashed in order", kPolicy + R"(<script src="a.js"></script><script src="b.js"></script>)",
          R"(<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src )" + hashA + ' '
              + CCInlinedPage::HashSource(files.value(QStringLiteral("b.js")))
              + R"(; style-src 'self'"><script>var a = 1;</script><script>var b = ')" + "\xd8\xa8" + "';</script>" },
        { "a missing file keeps its tag and the policy", kPolicy + R"(<script src="none.js"></script>)",
          kPolicy + R"(<script src="none.js"></script>)" },
        { "a script that would end its element keeps its tag", kPolicy + R"(<script src="ends.js"></script>)",
          kPolicy + R"(<script src="ends.js"></script>)" },
        { "a name with a folder is not read", R"(<link rel="stylesheet" href="../a.css">)",
          R"(<link rel="stylesheet" href="../a.css">)" },
        { "a style sheet alone leaves the policy", kPolicy + R"(<link rel="stylesheet" href="a.css">)",
          kPolicy + "<style>p { color: red; }</style>" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCInlinedPage::Inline(c.page, read).toStdString(), c.expected.toStdString()) << c.what;
}

// The viewer shell as served asks for no file, and its policy allows
// exactly the scripts it holds.
TEST(InlinedPage, TheServedShellHoldsItsFilesAndHashesItsScripts)
{
    const QByteArray page = CCResSchemeHandler::Served(CCResSchemeHandler::ResourcePath(QStringLiteral("/178")));
    ASSERT_FALSE(page.isEmpty());
    // The search covers the inlined script text too, not only the tags of the page.
    EXPECT_FALSE(page.contains(" src=")) << page.constData();
    EXPECT_FALSE(page.contains(" href=")) << page.constData();
    // The lazy group stops at the first closing tag, and the dot option lets a script span several
    // lines.
    static const QRegularExpression scriptElement(QStringLiteral("<script>(.*?)</script>"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    QByteArray hashes;
    for (const QRegularExpressionMatch& m : scriptElement.globalMatch(QString::fromUtf8(page)))
        hashes += ' ' + CCInlinedPage::HashSource(m.captured(1).toUtf8());
    ASSERT_FALSE(hashes.isEmpty());
    // Hashes are joined in page order with the semicolon directly after them, so an extra source
    // in script-src, 'self' included, would fail the match.
    EXPECT_TRUE(page.contains("script-src" + hashes + ";")) << page.constData();
    // Inlining must keep this comment, since it marks the place where the first screen is written
    // in later.
    EXPECT_TRUE(page.contains("<!--first-screen-->"));
    EXPECT_TRUE(CCResSchemeHandler::Served(QStringLiteral(":/vesk/pages/none.html")).isNull());
}

} // namespace
