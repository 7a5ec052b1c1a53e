/*
 * Follows a selection of text from its HTML and plain-text renderings to the two places it can be
 * sent, the clipboard and a word processor. The rendering tests call the conversion functions
 * directly. The menu tests put a recording fake behind the menu, so they can see which sends reach
 * it and which target the menu remembers afterwards. The processor tests use the real writer class
 * but replace its program lookup and its launch with lambdas, so no program starts while the files
 * in a temporary folder are real.
 */
#include "base/StringTable.h"
#include "render/send/CCVeskEditMenu.h"
#include "render/send/CCWriterProcessor.h"
#include "render/send/SentSelection.h"
#include "tests/xmlstore/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// U+200F, the invisible right-to-left mark. Writing it by code point keeps it visible in the
// expected strings, where the character itself could not be seen.
const QChar kRlm(0x200F);

// Two verses as the book window's selection shows them.
SentSelection ArabicSelection()
{
    SentSelection selection;
    // The ampersand is already an entity here, while the plain text below has it bare. The markup
    // must therefore go into the document as it stands, and escaping it again would show the
    // entity to the reader.
    selection.html = QStringLiteral("<p id=\"para0\">بِسْمِ اللَّهِ</p><p id=\"para1\">الْحَمْدُ لِلَّهِ &amp; ﴿٢﴾</p>");
    selection.text = QStringLiteral("بِسْمِ اللَّهِ\n﴿٢﴾ الْحَمْدُ لِلَّهِ & ");
    selection.rightToLeft = true;
    // Quotes, angle brackets and an ampersand together, so that one title covers the characters
    // that HTML escaping has to replace.
    selection.title = QStringLiteral("Tafsir <\"1\"> & notes");
    // A sheet whose comment holds a closing style tag. Copied unchanged into the document it would
    // end the style element early and turn the rest into live markup.
    selection.styleSheet = QStringLiteral(".ayah { color: blue; } /* </style><script>alert(1)</script> */");
    return selection;
}

// A word processor that records what it was given.
class FakeWordProcessor : public ICWordProcessor {
public:
    bool installed = true;
    // Counts down by one on each failing call. With 1, the first call fails and the second
    // succeeds; with 0, no call fails.
    int failuresLeft = 0;
    QStringList opened;

    bool IsInstalled() const override { return installed; }
    // Only a successful call is added to the list, so its size counts the documents opened, not
    // the attempts. The error is set on failure alone.
    bool OpenNewDocument(const SentSelection& selection, QString& error) override
    {
        if (failuresLeft > 0) {
            --failuresLeft;
            error = QStringLiteral("no answer");
            return false;
        }
        opened.append(selection.text);
        return true;
    }
};

// A menu that lists its entries as "id:text" and separators as "-".
class ListContainer : public ICSendMenuContainer {
public:
    QStringList entries;
    QHash<int, QString> hints;
    // Clears the entries but keeps the hints, which are keyed by id and are replaced when the same
    // id is added again.
    void RemoveEntries() override { entries.clear(); }
    void AddEntry(int id, const QString& text, const QString& hint) override
    {
        entries.append(QStringLiteral("%1:%2").arg(id).arg(text));
        hints.insert(id, hint);
    }
    void AddSeparator() override { entries.append(QStringLiteral("-")); }
};

} // namespace

TEST(SentSelectionTest, HtmlDocumentCarriesDirectionEscapedTitleAndAContainedSheet)
{
    const SentSelection selection = ArabicSelection();
    const QString html = SelectionHtmlDocument(selection);
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << html.toStdString();
    // The selection's markup is expected unchanged between the tags, and the direction stands on
    // both the body and the div around the selection.
    EXPECT_TRUE(html.contains(QStringLiteral("<body dir=\"rtl\">\n<div dir=\"rtl\">") + selection.html + QStringLiteral("</div>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Tafsir &lt;&quot;1&quot;&gt; &amp; notes</title>"))) << html.toStdString();
    // The sheet stays one style element: nothing in it can end the element.
    EXPECT_EQ(html.count(QStringLiteral("</style>")), 1) << html.toStdString();
    // Each "</" in the sheet becomes "<\/", which an HTML parser does not read as an end tag. The
    // opening script tag can stay, because inside a style element it is plain text.
    EXPECT_TRUE(html.contains(QStringLiteral("/* <\\/style><script>alert(1)<\\/script> */"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(".ayah { color: blue; }"))) << html.toStdString();

    SentSelection english;
    english.html = QStringLiteral("<p>one</p>");
    english.text = QStringLiteral("one");
    const QString plain = SelectionHtmlDocument(english);
    EXPECT_TRUE(plain.contains(QStringLiteral("<body dir=\"ltr\">"))) << plain.toStdString();
    // An empty style sheet leaves the element out altogether instead of writing an empty one.
    EXPECT_FALSE(plain.contains(QStringLiteral("<style>"))) << plain.toStdString();
}

TEST(SentSelectionTest, PlainTextMarksEveryRightToLeftLine)
{
    struct Case {
        const char* name;
        bool rightToLeft;
        QString text;
        QString expected;
    };
    // The mark goes at the start of each line that has text. A line that opens with a verse number
    // needs it most, since digits and brackets have no strong direction of their own to set the
    // line's. Windows line ends come out as a single "\n", and left-to-right text passes through
    // untouched.
    const Case cases[] = {
        {"verse number first", true, QStringLiteral("﴿١﴾ بسم\nالحمد"), kRlm + QStringLiteral("﴿١﴾ بسم\n") + kRlm + QStringLiteral("الحمد")},
        {"blank line left alone", true, QStringLiteral("أ\n\nب"), kRlm + QStringLiteral("أ\n\n") + kRlm + QStringLiteral("ب")},
        {"Windows line ends", true, QStringLiteral("أ\r\nب"), kRlm + QStringLiteral("أ\n") + kRlm + QStringLiteral("ب")},
        {"mark not doubled", true, kRlm + QStringLiteral("أ"), kRlm + QStringLiteral("أ")},
        {"left to right unchanged", false, QStringLiteral("1. one\ntwo"), QStringLiteral("1. one\ntwo")},
    };
    for (const Case& c : cases) {
        SentSelection selection;
        selection.text = c.text;
        selection.rightToLeft = c.rightToLeft;
        EXPECT_EQ(SelectionPlainText(selection), c.expected) << c.name;
    }
}

TEST(SentSelectionTest, TheReferenceFollowsInItsOwnDirection)
{
    const QString reference = QStringLiteral("— القرآن الكريم، الفاتحة ٣، ص ١");
    struct Case {
        const char* name;
        bool textRightToLeft;
        QString text;
        bool referenceRightToLeft;
        QString expected;
    };
    // The reference is wrapped in U+2067 (right-to-left isolate) or U+2066 (left-to-right isolate)
    // and closed by U+2069, chosen by its own flag and not by the text's. The second case ends its
    // text with a newline and still expects just one before the reference, so no blank line
    // appears.
    const Case cases[] = {
        {"Arabic text, Arabic interface", true, QStringLiteral("الرحمن"), true,
         kRlm + QStringLiteral("الرحمن\n\u2067") + reference + QStringLiteral("\u2069")},
        {"Arabic text, English interface", true, QStringLiteral("الرحمن\n"), false,
         kRlm + QStringLiteral("الرحمن\n\u2066") + reference + QStringLiteral("\u2069")},
        {"English text, Arabic interface", false, QStringLiteral("The Merciful"), true,
         QStringLiteral("The Merciful\n\u2067") + reference + QStringLiteral("\u2069")},
    };
    for (const Case& c : cases) {
        SentSelection selection;
        selection.text = c.text;
        selection.rightToLeft = c.textRightToLeft;
        selection.reference = reference;
        selection.referenceRightToLeft = c.referenceRightToLeft;
        EXPECT_EQ(SelectionPlainText(selection), c.expected) << c.name;
    }

    SentSelection selection;
    selection.html = QStringLiteral("<b>The</b>");
    selection.reference = QStringLiteral("— The <Quran>");
    selection.referenceRightToLeft = true;
    const QString html = SelectionHtmlDocument(selection);
    // In HTML the reference is a paragraph after the selection's div with a direction of its own.
    // Unlike the selection it is plain text, so its angle brackets are escaped.
    EXPECT_TRUE(html.contains(QStringLiteral("<b>The</b></div>\n<p dir=\"rtl\">— The &lt;Quran&gt;</p>\n</body>")));
}

TEST(SendToMenuTest, MenuOffersTheClipboardAndWriterOnlyWhenInstalled)
{
    for (const bool installed : {false, true}) {
        auto writer = std::make_shared<FakeWordProcessor>();
        writer->installed = installed;
        CCVeskEditMenu menu(writer);
        ListContainer container;
        // An entry already in the container must be gone after the build, or filling the same menu
        // repeatedly would pile up entries.
        container.entries = {QStringLiteral("left over from the ribbon")};
        menu.BuildMenu(container);
        // Both entries are listed whether or not the writer is installed; what changes is the
        // enabled state and the hint of 10002.
        EXPECT_EQ(container.entries, (QStringList{QStringLiteral("10001:Clipboard"), QStringLiteral("10002:New document in Word")}))
            << installed;
        EXPECT_TRUE(menu.GetEntryState(10001).enabled);
        EXPECT_EQ(menu.GetEntryState(10002).enabled, installed);
        EXPECT_EQ(container.hints.value(10002), LoadString(installed ? 9480 : 9481)) << installed;
        for (int id : {10005, 10100, 10200})
            EXPECT_FALSE(menu.GetEntryState(id).enabled) << id;
        EXPECT_FALSE(menu.GetEntryState(10001).checked);
    }
}

TEST(SendToMenuTest, ClipboardEndsTheSendAndWriterStaysTheTarget)
{
    auto writer = std::make_shared<FakeWordProcessor>();
    CCVeskEditMenu menu(writer);
    const SentSelection selection = ArabicSelection();
    EXPECT_EQ(menu.CurrentName(), QStringLiteral("Send to …"));
    // The id -1 stands for the current target. With none chosen the send is refused, and no
    // default is picked.
    EXPECT_FALSE(menu.Send(-1, selection)) << "no target chosen yet";

    EXPECT_TRUE(menu.Send(10001, selection));
    // A clipboard send succeeds without becoming the current target, so a later send with -1 would
    // not repeat it.
    EXPECT_EQ(menu.CurrentKind(), CCVeskEditMenu::KindNone);
    EXPECT_TRUE(writer->opened.isEmpty());

    EXPECT_TRUE(menu.Send(10002, selection));
    EXPECT_EQ(writer->opened, QStringList{selection.text});
    EXPECT_EQ(menu.CurrentKind(), CCVeskEditMenu::KindNewWordDocument);
    EXPECT_EQ(menu.CurrentName(), QStringLiteral("New document in Word"));
    ListContainer container;
    menu.BuildMenu(container);
    // The check mark follows the remembered target, so after the send to 10002 that entry alone of
    // the two is marked.
    EXPECT_TRUE(menu.GetEntryState(10002).checked);
    EXPECT_FALSE(menu.GetEntryState(10001).checked);

    // The face of the button sends the next selection the same way.
    SentSelection next = selection;
    next.text = QStringLiteral("آخر");
    EXPECT_TRUE(menu.IsCurrentTargetUsable());
    EXPECT_TRUE(menu.Send(-1, next));
    EXPECT_EQ(writer->opened.size(), 2);
    EXPECT_EQ(writer->opened.last(), next.text);

    // Writer removed since: the target is dropped and nothing is sent.
    writer->installed = false;
    // The menu shares the fake with the test, so the change is seen at the next question without
    // building the menu again. Dropping the target also makes the following send with -1 fail
    // before it reaches the writer.
    EXPECT_FALSE(menu.IsCurrentTargetUsable());
    EXPECT_EQ(menu.CurrentKind(), CCVeskEditMenu::KindNone);
    EXPECT_FALSE(menu.Send(-1, next));
    EXPECT_EQ(writer->opened.size(), 2);
}

TEST(SendToMenuTest, CommandsWithoutAReachableTargetSendNothing)
{
    auto writer = std::make_shared<FakeWordProcessor>();
    CCVeskEditMenu menu(writer);
    // Ids on both sides of the two working commands. One menu serves the whole loop, so an id that
    // wrongly set a target would show up in the kind check at once.
    for (int id : {9999, 10000, 10005, 10006, 10100, 10129, 10200, 10299, 10300}) {
        EXPECT_FALSE(menu.Send(id, ArabicSelection())) << id;
        EXPECT_EQ(menu.CurrentKind(), CCVeskEditMenu::KindNone) << id;
    }
    // The command is valid and the writer is installed, so the refusal comes from the empty
    // selection alone.
    EXPECT_FALSE(menu.Send(10002, SentSelection{})) << "an empty selection";
    EXPECT_TRUE(writer->opened.isEmpty());
}

TEST(SendToMenuTest, AFailedStartAsksWhetherToRetry)
{
    struct Case {
        const char* name;
        int failures;
        QList<bool> answers;
        bool sent;
        int kind;
    };
    // In the first case attempt one fails, the answer is yes and attempt two succeeds: one
    // question, one document. In the second both attempts fail and the second answer is no: two
    // questions, no document, and no target is remembered.
    const Case cases[] = {
        {"retry succeeds", 1, {true}, true, CCVeskEditMenu::KindNewWordDocument},
        {"user gives up", 2, {true, false}, false, CCVeskEditMenu::KindNone},
    };
    for (const Case& c : cases) {
        auto writer = std::make_shared<FakeWordProcessor>();
        writer->failuresLeft = c.failures;
        QStringList questions;
        QList<bool> answers = c.answers;
        // Each failure uses up one scripted answer. The list must hold at least as many answers as
        // there are questions, because takeFirst needs a list that is not empty.
        CCVeskEditMenu menu(writer, [&](const QString& error) {
            questions.append(error);
            return answers.takeFirst();
        });
        EXPECT_EQ(menu.Send(10002, ArabicSelection()), c.sent) << c.name;
        EXPECT_EQ(questions.size(), c.answers.size()) << c.name;
        EXPECT_EQ(questions.value(0), QStringLiteral("no answer")) << c.name;
        EXPECT_EQ(writer->opened.size(), c.sent ? 1 : 0) << c.name;
        EXPECT_EQ(menu.CurrentKind(), c.kind) << c.name;
    }
}

class WriterProcessorTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString program = QStringLiteral("/opt/office/program/soffice");
    // One list per launch, with the program first and its arguments after it.
    QList<QStringList> launches;
    bool launchSucceeds = true;

    // The found path is copied into the lookup, but the launcher reaches the fixture through this.
    // Changes to launchSucceeds therefore count even after the processor is made, and the
    // processor must not outlive the fixture.
    CCWriterProcessor Writer(QString found)
    {
        return CCWriterProcessor([found] { return found; },
                                 [this](const QString& p, const QStringList& arguments) {
                                     launches.append(QStringList{p} + arguments);
                                     return launchSucceeds;
                                 },
                                 dir.filePath(QStringLiteral("send")));
    }
    // The fixture does not create the folder itself. QDir lists a folder that does not exist as
    // empty, so this also works when nothing was ever written.
    QStringList FilesWritten() const { return QDir(dir.filePath(QStringLiteral("send"))).entryList(QDir::Files); }
};

TEST_F(WriterProcessorTest, WritesTheSelectionAndOpensItInWriter)
{
    CCWriterProcessor writer = Writer(program);
    EXPECT_TRUE(writer.IsInstalled());
    QString error;
    ASSERT_TRUE(writer.OpenNewDocument(ArabicSelection(), error)) << error.toStdString();
    ASSERT_EQ(launches.size(), 1);
    const QString path = launches[0].last();
    EXPECT_EQ(launches[0], (QStringList{program, QStringLiteral("--writer"), QStringLiteral("--infilter=HTML (StarWriter)"), path}));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".html"))) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading the bytes back as UTF-8 checks that the file's encoding matches the charset its own
    // header declares.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), SelectionHtmlDocument(ArabicSelection()));

    // Each send is a document of its own.
    ASSERT_TRUE(writer.OpenNewDocument(ArabicSelection(), error)) << error.toStdString();
    ASSERT_EQ(launches.size(), 2);
    // The same selection sent twice gets two paths and both files stay, so the second send cannot
    // overwrite a document that is still open.
    EXPECT_NE(launches[1].last(), path);
    EXPECT_EQ(FilesWritten().size(), 2);
}

TEST_F(WriterProcessorTest, FailuresSayWhyAndLeaveNoFile)
{
    struct Case {
        const char* name;
        QString found;
        bool launches;
        QString error;
    };
    // Without a program the launcher must not be called at all. With one it is called once,
    // refuses, and the error names the program's path.
    const Case cases[] = {
        {"not installed", QString(), false, LoadString(9481)},
        {"does not start", program, true, QStringLiteral("LibreOffice Writer (%1) could not be started.").arg(program)},
    };
    launchSucceeds = false;
    for (const Case& c : cases) {
        launches.clear();
        CCWriterProcessor writer = Writer(c.found);
        EXPECT_EQ(writer.IsInstalled(), !c.found.isEmpty()) << c.name;
        QString error;
        EXPECT_FALSE(writer.OpenNewDocument(ArabicSelection(), error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(launches.size(), c.launches ? 1 : 0) << c.name;
        // The launch needs a file to open, so a refused launch must also take that file away
        // again. The cases share one folder, and a leftover from the first would fail the second
        // as well.
        EXPECT_TRUE(FilesWritten().isEmpty()) << c.name;
    }
}

TEST_F(WriterProcessorTest, AFolderThatCannotBeMadeIsReported)
{
    // A folder cannot be created under a name that a file already has, which makes the write fail
    // without relying on file permissions.
    QFile blocker(dir.filePath(QStringLiteral("send")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    CCWriterProcessor writer = Writer(program);
    QString error;
    EXPECT_FALSE(writer.OpenNewDocument(ArabicSelection(), error));
    // The path in the message is the folder's, since creating it is the step that failed. The
    // launcher stays uncalled because there is no file to hand over.
    EXPECT_EQ(error, QStringLiteral("The selection could not be written to the file %1.").arg(dir.filePath(QStringLiteral("send"))));
    EXPECT_TRUE(launches.isEmpty());
}
