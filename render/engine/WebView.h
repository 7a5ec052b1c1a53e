#pragma once

#include <QWebEngineView>

#include <functional>

// The engine's window inside a book window or control. It shows no menu of
// the engine's own (a right click is handed to the owner with its client
// point) and filters the keys that reach the engine.
class CCWebView : public QWebEngineView {
    Q_OBJECT
public:
    explicit CCWebView(QWidget* parent = nullptr);

    // True when a key press reaches the engine: F5 and Backspace never do;
    // with Ctrl held only Ctrl+Page Up, Page Down, End, Home and C do.
    static bool IsKeyPassedToEngine(int key, Qt::KeyboardModifiers modifiers);

    void SetContextMenuHandler(std::function<void(const QPoint&)> handler) { m_contextMenu = std::move(handler); }
    // Asked at Ctrl+C: true when the owner copies the selection itself, so
    // the engine's own copy is left out.
    void SetCopyHandler(std::function<bool()> handler) { m_copy = std::move(handler); }
    // Ctrl+wheel zooms through this handler (+1 in, -1 out) instead of the
    // engine's own page zoom, which the program would not know of.
    void SetWheelZoomHandler(std::function<void(int direction)> handler) { m_wheelZoom = std::move(handler); }
    // Told when a mouse button goes down in the page (true) and when the
    // last one is let go (false), as when the scroll bar's thumb is dragged.
    void SetButtonHeldHandler(std::function<void(bool held)> handler) { m_buttonHeld = std::move(handler); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QPoint&)> m_contextMenu;
    std::function<bool()> m_copy;
    std::function<void(int)> m_wheelZoom;
    std::function<void(bool)> m_buttonHeld;
};
