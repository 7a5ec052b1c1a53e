#pragma once

#include <QByteArray>

#include <functional>

class QWebEngineUrlRequestJob;

// The first screens the viewer shell page is served with. A paged view
// registers what its first screen is and loads the shell under its number
// ("res://vesk/178?view=N"); the scheme handler writes that screen into the
// page it serves, so the first frame already shows the book. Used on the
// user interface thread only.
class CCShellFirstScreens {
public:
    using Provider = std::function<QByteArray()>;

    // A number for the view's shell address; `provider` answers the JSON of
    // its first screen, empty when it has none yet.
    static int Register(Provider provider);
    // Answers a request held for the view with the bare shell.
    static void Unregister(int view);
    // The view's shell request waits for Answer, so that a view made ahead
    // of its book is served with the book's first screen.
    static void Wait(int view);
    // Serves a request held for the view, with its first screen as it is now.
    static void Answer(int view);
    // Answers the request for view N's shell page `shell` with its first
    // screen, or keeps it while the view waits.
    static void ServeShell(int view, QWebEngineUrlRequestJob* job, const QByteArray& shell);
    // The JSON of view N's first screen, empty for an unknown view.
    static QByteArray FirstScreen(int view);
    // The shell page `shell` with the first screen `json` in its data block.
    static QByteArray WithFirstScreen(const QByteArray& shell, const QByteArray& json);
    // Answers a shell request with the page.
    static void Serve(QWebEngineUrlRequestJob* job, const QByteArray& page);
};
