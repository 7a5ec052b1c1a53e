#pragma once

#include <QString>

// The selected text of a book window as it leaves the program: the markup
// of the selection, its text as the reader sees it, its direction and what
// the receiving program needs to show it like the book window does.
struct SentSelection {
    QString html;        // the selected part of the window's document
    QString text;        // the selection's text, a line per paragraph
    bool rightToLeft = false;
    QString title;       // the book's title
    QString styleSheet;  // the sheet of the book window
    // Side by side: the aligned items beside the selection, as text and in
    // their own direction (the HTML holds them after the selection).
    QString sideText;
    bool sideRightToLeft = false;
    int firstItem = -1;  // the items the selection starts and ends in (-1: none)
    int lastItem = -1;
    // The reference after the text (empty for none), its direction and
    // whether the HTML form carries it too (plain text only otherwise).
    QString reference;
    bool referenceRightToLeft = false;
    bool referenceAsHtml = false;

    bool IsEmpty() const { return text.trimmed().isEmpty() && html.trimmed().isEmpty(); }
};

// A whole HTML document (UTF-8 declared) holding the selection in a block
// of its direction, titled with the book's title and carrying the window's
// sheet, then the reference in a paragraph of its own direction; what the
// clipboard's HTML and the word processor's file hold.
QString SelectionHtmlDocument(const SentSelection& selection);

// The selection's plain text. Right-to-left text starts every line with a
// right-to-left mark, so that a plain-text editor lays out a line that
// begins with a number or a bracket (a verse number) right to left too. The
// reference follows on a line of its own, isolated in its own direction.
QString SelectionPlainText(const SentSelection& selection);
