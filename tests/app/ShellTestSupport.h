#pragma once

#include "base/Reporter.h"
#include "app/window/CVeskLib3App.h"
#include "base/window/CommandTarget.h"
#include "tests/support/CapturingReporter.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

// Options for a program object under test: no splash, no message boxes and
// no single-instance server (tests run in parallel).
inline CVeskLib3App::Options QuietAppOptions(const QString& programFile)
{
    CVeskLib3App::Options options;
    options.programFile = programFile;
    options.splash = false;
    options.singleInstance = false;
    options.messageBoxReporter = false;
    return options;
}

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
        return QuietAppOptions(m_programDir.filePath(QStringLiteral("vesk-library")));
    }
    std::unique_ptr<CVeskLib3App> m_app;
    QTemporaryDir m_programDir;
};

// A book window over a provider that remembers where it was sent.
class TestBookWindow : public QWidget, public ICBookWindow {
public:
    explicit TestBookWindow(int bookId, std::shared_ptr<ICBookDP> provider = nullptr)
        : m_bookId(bookId), m_provider(std::move(provider)) {}
    int BookId() const override { return m_bookId; }
    std::shared_ptr<ICBookDP> Provider() const override { return m_provider; }
    void GoToItem(int item) override { items.append(item); }
    int ReadingItem() const override { return items.isEmpty() ? startItem : items.back(); }
    double Zoom() const override { return m_zoom; }
    void SetZoom(double zoom) override { m_zoom = zoom; }
    bool UpdateCommand(int, CommandState&) override { return false; }
    bool ExecuteCommand(int) override { return false; }

    QList<int> items;
    int startItem = 0;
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
