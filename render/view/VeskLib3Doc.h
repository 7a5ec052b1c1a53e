#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class CChildFrame;
class CVeskLib3View;
class QWidget;

// The document of a book window (and of a search-results window). It holds
// no data of its own: the view owns the book. Books are never written.
class CVeskLib3Doc : public QObject {
    Q_OBJECT
public:
    explicit CVeskLib3Doc(QObject* parent = nullptr);
    ~CVeskLib3Doc() override;

    // Creates a book view with its document (owned by the view); takes the
    // prepared view when there is one.
    static CVeskLib3View* CreateBookView(QWidget* parent = nullptr);
    // Makes a book view before there is a window for it, so that the web
    // engine starts and loads its page while the rest of the program is
    // being built; the next CreateBookView takes it. Its page waits for the
    // book, so that it comes with the first screen. Does nothing while one
    // is waiting.
    static void PrepareBookView();
    // Deletes the prepared view when no window took it.
    static void DiscardPreparedBookView();
    // While held, CreateBookView makes new views and leaves the prepared one
    // for a later window (the book that shows first).
    static void HoldPreparedBookView(bool hold);
    // Creates a book window: a sub-window holding a new book view.
    static CChildFrame* CreateBookWindow(QWidget* parent = nullptr);

    // Every open book document, oldest first.
    static QList<CVeskLib3Doc*> OpenDocuments();

    bool NewDocument() { return true; }
    // Opens a book XML file in the first view.
    bool OpenDocument(const QString& path);
    bool SaveDocument(const QString&) { return false; }

    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }

    void AddView(CVeskLib3View* view);
    CVeskLib3View* FirstView() const;

private:
    QString m_title;
    QList<QPointer<CVeskLib3View>> m_views;
};
