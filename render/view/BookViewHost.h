#pragma once

#include <QPoint>
#include <QString>

class CCVeskEditMenu;
class CVeskLib3View;

// What a book view needs of the main frame. The main frame installs itself
// at start-up; without it the views work alone (no progress window, no
// context menu, deferred books are not read).
class ICBookViewHost {
public:
    virtual ~ICBookViewHost() = default;
    // The open books of the previous run are being restored.
    virtual bool IsRestoringOpenBooks() const = 0;
    // The interface language (a full LANGID).
    virtual int InterfaceLanguage() const = 0;
    // The calendar of the main frame's clock (0 Gregorian, 2 Hijri, 3 Shamsi).
    virtual int CalendarType() const { return 0; }
    // Records a search text in the find field's history.
    virtual void AddFindHistory(const QString& text) = 0;
    // The progress window of a find that scans items; false cancels.
    virtual bool FindProgress(int percent, bool active, int matchCount) = 0;
    // Shows the view's book in the contents panes (force: even when it is
    // shown already; convert: swap the Azerbaijani alphabet of the titles).
    virtual void ShowBookContents(CVeskLib3View* view, bool force, bool convert) = 0;
    // The view got the input focus, or its window was (de)activated.
    virtual void OnBookViewFocused(CVeskLib3View* view) = 0;
    virtual void OnBookWindowActivated(CVeskLib3View* view, bool active) = 0;
    // The send-to menu for the view's selection at a screen point.
    virtual void ShowBookContextMenu(CVeskLib3View* view, const QPoint& globalPos) = 0;
    // A short note for the main window's status bar, such as a find that
    // passed an end of the book and went on from the other end. Without a
    // status bar the note is not shown.
    virtual void ShowStatusNote(const QString&) {}
    // The send-to model of the "Copy to ..." commands; none without a main frame.
    virtual CCVeskEditMenu* SendToMenu() { return nullptr; }
    // Opens the menu of the ribbon's "Copy to ..." button.
    virtual void OpenSendToMenu() {}
    // How a copy carries its reference (setting "CopyReference"): 0 not at
    // all, 1 as plain text, 2 as HTML too. None without a main frame.
    virtual int CopyReferenceMode() const { return 0; }
    // The view is about to jump (to a search hit): its place is kept for Back.
    virtual void OnBookViewJumping(CVeskLib3View*) {}
    // The reader zoomed the view from the view itself (Ctrl+wheel).
    virtual void OnBookViewZoomed(CVeskLib3View*) {}
};

void SetBookViewHost(ICBookViewHost* host);
ICBookViewHost* BookViewHost();
