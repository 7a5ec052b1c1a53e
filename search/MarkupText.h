#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The words of a piece of book markup, as the full-text index, the marking
// of hits and find in book all see them. It serves both the book XML of an
// item, footnote or title and the HTML the converter makes of it:
// - an element that is a block (p, table, heading, footnote, ...) or a page
//   marker ("page", or a span of class "vesk-page") separates words;
// - a footnote or endnote reference (lfootnote, lendnote, or their spans)
//   separates words and its label is no word of the text;
// - inline formatting (format, span and every other element) separates
//   nothing, so a word with formatting inside it stays whole;
// - character and entity references stand for their character.
namespace vesk {

struct MarkupText {
    QString text;
    // Where character i of the text starts and ends in the markup (a
    // reference like "&amp;" stands for one character).
    std::vector<int> start;
    std::vector<int> end;
};

// The plain text with the position of each of its characters in the markup.
MarkupText ProjectMarkup(QStringView markup);

// The plain text alone.
QString MarkupPlainText(QStringView markup);

// The plain text with its white space collapsed as QString::simplified
// does: trimmed, and each run of white space one blank.
QString MarkupPlainWords(QStringView markup);

} // namespace vesk
