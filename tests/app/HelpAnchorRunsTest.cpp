#include "app/window/CHelpViewer.h"
#include "app/window/HelpAnchorRuns.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Every anchored run of the document: its anchor names and its text.
QList<std::pair<QString, QString>> AnchoredRuns(const QTextDocument& document)
{
    QList<std::pair<QString, QString>> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().anchorNames().isEmpty())
                runs.append({it.fragment().charFormat().anchorNames().join(u','), it.fragment().text()});
        }
    }
    return runs;
}

} // namespace

// An anchored heading is one run: its first letter joins the rest, in the
// shipped help pages of every language.
TEST(HelpAnchorRuns, AnchoredHeadingsOfEveryHelpPageStayOneRun)
{
    const QDir root(QStringLiteral(VESK_TEST_DATA "/../.."));
    for (const char* page : {"langs/ar.html", "langs/fa.html", "langs/azl.html", "langs/azc.html", "langs/ru.html",
                             "langs/tr.html", "resources/shell/vesk-library.html"}) {
        QFile file(root.filePath(QLatin1String(page)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        QTextDocument document;
        document.setHtml(QString::fromUtf8(file.readAll()));
        JoinAnchoredRuns(document);
        const auto runs = AnchoredRuns(document);
        EXPECT_GT(runs.size(), 10) << page;
        for (const auto& [names, text] : runs)
            EXPECT_GT(text.size(), 1) << page << " " << names.toStdString() << " " << text.toStdString();
    }
}

// Only the run the anchor starts takes it: an italic word after the heading's
// text, or the next block, keeps its own format.
TEST(HelpAnchorRuns, OnlyTheRunTheAnchorStartsJoins)
{
    QTextDocument document;
    document.setHtml(QStringLiteral("<h3 id=\"a\">یافتن <i>بعدی</i></h3><p>صفحه</p><p><a name=\"b\"></a>ص</p>"));
    JoinAnchoredRuns(document);
    const auto runs = AnchoredRuns(document);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], (std::pair{QStringLiteral("a"), QStringLiteral("یافتن ")}));
    EXPECT_EQ(runs[1].second, QStringLiteral("ص"));
}

// The help window joins the page it shows and still finds the topic.
TEST(HelpAnchorRuns, HelpWindowShowsJoinedHeadingsAtTheTopic)
{
    CHelpViewer viewer;
    QUrl address = QUrl::fromLocalFile(QStringLiteral(VESK_TEST_DATA "/../../langs/fa.html"));
    address.setFragment(QStringLiteral("hid-0x1053b"));
    viewer.ShowTopic(address, true);
    auto* browser = viewer.findChild<QTextBrowser*>();
    ASSERT_TRUE(browser);
    const auto runs = AnchoredRuns(*browser->document());
    const auto topic = std::find_if(runs.cbegin(), runs.cend(),
                                    [](const auto& run) { return run.first == QStringLiteral("hid-0x1053b"); });
    ASSERT_NE(topic, runs.cend());
    EXPECT_EQ(topic->second, QStringLiteral("باز کردن کتاب"));
}
