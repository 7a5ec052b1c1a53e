/*
 * Takes the running program from English through every language it lists and back, and demands
 * that the frame then looks exactly as it did. The check rests on a textual snapshot: a map from a
 * widget's path in the tree to its place and shown state. One reference snapshot is taken after
 * the frame is in English, sized, filled with books and settled. Each round trip is compared with
 * that same reference entry by entry, so a failure names the widget that differs.
 */
#include "ShellTestSupport.h"

#include "app/window/CMainFrame.h"
#include "app/window/CVeskLib3App.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include <map>

namespace {

// What a person sees of the frame: every visible widget by its place in the
// widget tree, with its geometry in the frame and the state it shows.
std::map<std::string, std::string> Snapshot(QWidget& frame)
{
    std::map<std::string, std::string> seen;
    seen["title"] = frame.windowTitle().toStdString();
    std::function<void(QWidget*, const QString&)> visit = [&](QWidget* widget, const QString& path) {
        // Numbers siblings of the same kind and name, so that two unnamed labels under one parent
        // get the keys QLabel[0] and QLabel[1] and do not overwrite each other. The map is local
        // to one visit, so the numbers start again at 0 under each parent.
        std::map<QString, int> counts;
        for (QObject* child : widget->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // A hidden widget is left out with all its children, and so is a separate window such
            // as a floating pane, whose place is not a place in the frame.
            if (!w || !w->isVisible() || w->isWindow())
                continue;
            const QString kind = QString::fromLatin1(w->metaObject()->className());
            const QString name = w->objectName().isEmpty() ? kind : kind + u'#' + w->objectName();
            const QString place = path + u'/' + name + u'[' + QString::number(counts[name]++) + u']';
            const QRect rect(w->mapTo(&frame, QPoint()), w->size());
            QString state = QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
            if (auto* slider = qobject_cast<QAbstractSlider*>(w))
                state += QStringLiteral(" value %1").arg(slider->value());
            if (auto* label = qobject_cast<QLabel*>(w))
                state += u' ' + label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                state += QStringLiteral(" %1 %2").arg(button->text()).arg(button->isChecked());
            if (auto* combo = qobject_cast<QComboBox*>(w))
                state += u' ' + combo->currentText();
            if (auto* tabs = qobject_cast<QTabBar*>(w)) {
                state += QStringLiteral(" current %1").arg(tabs->currentIndex());
                // Text and left edge of each tab are recorded, because tabs can change order or
                // mirror while the bar's own rectangle stays the same.
                for (int i = 0; i < tabs->count(); ++i)
                    state += QStringLiteral(" [%1 %2]").arg(tabs->tabText(i)).arg(tabs->tabRect(i).x());
            }
            if (auto* window = qobject_cast<QMdiSubWindow*>(w))
                state += u' ' + window->windowTitle();
            seen[place.toStdString()] = state.toStdString();
            visit(w, place);
        }
    };
    visit(&frame, QString());
    return seen;
}

class LanguageRoundTripTest : public AppShellTest {
protected:
    void TearDown() override
    {
        // The program goes first, while the rest of the fixture still stands. The layout direction
        // belongs to the whole application and would otherwise carry over into the next test.
        m_app.reset();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        AppShellTest::TearDown();
    }
};

// Any language to any other and back leaves the window as it was.
TEST_F(LanguageRoundTripTest, EveryLanguageAndBackLeavesTheWindowAsItWas)
{
    CVeskLib3App::Options options = QuietAppOptions(QStringLiteral(VESK_BIN_DIR "/vesk-library"));
    m_app = std::make_unique<CVeskLib3App>(std::move(options));
    m_app->SetDocumentFactory(0, [](const QString& title) -> QWidget* { return new TestBookWindow(title.mid(5).toInt()); });
    m_app->SetDocumentFactory(1, [](const QString&) -> QWidget* { return new TestSearchWindow; });
    ASSERT_TRUE(m_app->InitInstance());
    CMainFrame& frame = *m_app->MainFrame();
    frame.ChooseLanguage(1033);
    frame.showNormal();
    frame.resize(1200, 800);
    for (int book = 1; book <= 3; ++book)
        m_app->FindOrOpenDocument(0, QStringLiteral("Book %1").arg(book), false);
    // Only activates: the middle book comes to the front, so a switch that ends on the first or
    // last window shows up as a difference.
    m_app->FindOrOpenDocument(0, QStringLiteral("Book 2"), true);
    // The layout settles over several turns of the event loop, more of them
    // on a loaded machine: the snapshot is taken once it stops changing.
    std::map<std::string, std::string> before = Snapshot(frame);
    // Waits at most 50 times 50 ms, about 2.5 seconds, and stops at the first two equal snapshots
    // in a row.
    for (int turn = 0; turn < 50; ++turn) {
        QTest::qWait(50);
        std::map<std::string, std::string> now = Snapshot(frame);
        if (now == before)
            break;
        before = std::move(now);
    }

    std::vector<int> languages;
    for (const auto& [langId, entry] : m_app->Languages().Entries())
        languages.push_back(langId);
    // With a single language the loop below would prove nothing.
    ASSERT_GE(languages.size(), 2u);
    for (int language : languages) {
        SCOPED_TRACE(language);
        frame.ChooseLanguage(language);
        // A language that failed to load would leave English in force, and the comparison would
        // then pass without any switch.
        ASSERT_EQ(m_app->CurrentLanguage(), language);
        frame.ChooseLanguage(1033);
        // On a timeout the comparisons below name what differs.
        static_cast<void>(QTest::qWaitFor([&] { return Snapshot(frame) == before; }, 5000));
        const std::map<std::string, std::string> after = Snapshot(frame);
        for (const auto& [place, state] : before) {
            const auto found = after.find(place);
            EXPECT_EQ(found == after.end() ? "(gone)" : found->second, state) << place;
        }
        // The first loop finds lost and changed widgets; this one finds those that exist only
        // after the round trip.
        for (const auto& [place, state] : after)
            EXPECT_TRUE(before.count(place)) << "new: " << place << ' ' << state;
    }
}

} // namespace
