#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class CVeskLib3View;
class ICBookDP;

// The section chooser of the ribbon, shared by all book windows: its list
// is refilled only when another view, or another book of the same view,
// filled it last, and its selection follows the active view's top item.
class CCSectionChooser {
public:
    struct Entry {
        QString title;
        int section;
        int firstItem;
    };

    // The idle update for the active view.
    void Update(CVeskLib3View& view);
    // An entry was chosen: go to its section.
    void Choose(CVeskLib3View& view, int index);

    const QList<Entry>& Entries() const { return m_entries; }
    bool IsEnabled() const { return m_enabled; }
    int Selected() const { return m_selected; }
    void SetDroppedDown(bool dropped) { m_droppedDown = dropped; }

private:
    void Fill(CVeskLib3View& view);

    QPointer<CVeskLib3View> m_filledBy;
    // The book the list was read from: a deferred book fills it once read.
    std::weak_ptr<ICBookDP> m_filledFrom;
    QList<Entry> m_entries;
    bool m_enabled = false;
    bool m_droppedDown = false;
    int m_selected = -1;
};

// The page field of the ribbon: shows the label of the active view's top
// page, rewritten when that page or the book changes, and moves the view to
// a typed page label.
class CCPageField {
public:
    static constexpr int kSpinMin = 1;
    static constexpr int kSpinMax = 100000;

    void Update(CVeskLib3View& view);
    // The typed text was confirmed: moves to that page. False when the book
    // has no page of that label; the field's text is the current label again.
    bool Enter(CVeskLib3View& view, const QString& typed);
    // Empties the field (a book window is shown for the first time).
    void Clear();

    const QString& Text() const { return m_text; }
    bool IsEnabled() const { return m_enabled; }

private:
    QString m_label; // the page's label as the book writes it
    QString m_text;
    bool m_enabled = false;
    bool m_shown = false;
    int m_shownPage = 0;
    std::weak_ptr<ICBookDP> m_shownFrom;
};
