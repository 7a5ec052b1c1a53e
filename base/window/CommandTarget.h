#pragma once

#include <QString>

#include <memory>

class ICBookDP;

// What an update pass decides for one command: enabled, checked and, when
// `hasText` is set, a new caption. A non-empty `toolTip` replaces the
// command's own tool tip for as long as the pass sets it (say, why the
// command is disabled).
struct CommandState {
    bool enabled = false;
    bool checked = false;
    bool hasText = false;
    QString text;
    QString toolTip;
};

// Something commands are routed to: the active document window first, then
// the main frame. A target that does not handle a command returns false from
// both functions, and a command nobody handles is shown disabled.
class ICCommandTarget {
public:
    virtual ~ICCommandTarget() = default;
    virtual bool UpdateCommand(int id, CommandState& state) = 0;
    virtual bool ExecuteCommand(int id) = 0;
};

// A document window shown in the main frame's tabs. Kind 0 is a book window,
// kind 1 a search-results window.
class ICDocumentWindow : public ICCommandTarget {
public:
    virtual int DocumentKind() const = 0;
    // Called after the interface language changed.
    virtual void RefreshTexts() {}
};

// A book window: the frame reads its book number for the open-books list,
// shows its provider's contents in the book contents pane, moves it to the
// entries chosen there and drives its zoom from the status bar.
class ICBookWindow : public ICDocumentWindow {
public:
    int DocumentKind() const override { return 0; }
    virtual int BookId() const = 0;
    // The catalogue book a bookmark made here names; 0 when there is none.
    virtual int BookmarkBookId() const { return BookId(); }
    virtual std::shared_ptr<ICBookDP> Provider() const = 0;
    virtual void GoToItem(int item) = 0;
    // Where the reader is: the item at the top of the window.
    virtual int ReadingItem() const = 0;
    virtual double Zoom() const = 0; // 1.0 is 100 %
    virtual void SetZoom(double zoom) = 0;
};
