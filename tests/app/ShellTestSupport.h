#pragma once

#include "app/core/Reporter.h"
#include "app/window/CVeskLib3App.h"
#include "app/window/CommandTarget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Keeps the reported messages instead of showing them.
class CapturingReporter : public IReporter {
public:
    void ShowMessage(const QString& text, MessageKind) override { messages.append(text); }
    QStringList messages;
};

// A settings store of its own and a message capture for every test.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settingsDir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        m_reporter = std::make_shared<CapturingReporter>();
        SetReporter(m_reporter);
    }
    void TearDown() override { SetReporter(nullptr); }

    QStringList Messages() const { return m_reporter->messages; }

    QTemporaryDir m_settingsDir;
    std::shared_ptr<CapturingReporter> m_reporter;
};

// The program object on a temporary program folder, without splash or
// message boxes; made by each test with its own factories, freed first.
class AppShellTest : public ShellTest {
protected:
    void TearDown() override
    {
        m_app.reset();
        ShellTest::TearDown();
    }
    CVeskLib3App::Options QuietOptions() const
    {
        CVeskLib3App::Options options;
        options.programFile = m_programDir.filePath(QStringLiteral("vesk-library"));
        options.splash = false;
        options.messageBoxReporter = false;
        return options;
    }
    std::unique_ptr<CVeskLib3App> m_app;
    QTemporaryDir m_programDir;
};

// Runs the event loop until `done` holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A book window over a provider that remembers where it was sent.
class TestBookWindow : public QWidget, public ICBookWindow {
public:
    explicit TestBookWindow(int bookId, std::shared_ptr<ICBookDP> provider = nullptr)
        : m_bookId(bookId), m_provider(std::move(provider)) {}
    int BookId() const override { return m_bookId; }
    std::shared_ptr<ICBookDP> Provider() const override { return m_provider; }
    void GoToItem(int item) override { items.append(item); }
    double Zoom() const override { return m_zoom; }
    void SetZoom(double zoom) override { m_zoom = zoom; }
    bool UpdateCommand(int, CommandState&) override { return false; }
    bool ExecuteCommand(int) override { return false; }

    QList<int> items;
    QList<std::pair<int, bool>> loaded; // book and deferred flag of each load

private:
    int m_bookId;
    std::shared_ptr<ICBookDP> m_provider;
    double m_zoom = 1.0;
};

// A search-results window.
class TestSearchWindow : public QWidget, public ICDocumentWindow {
public:
    int DocumentKind() const override { return 1; }
    bool UpdateCommand(int, CommandState&) override { return false; }
    bool ExecuteCommand(int) override { return false; }
};
