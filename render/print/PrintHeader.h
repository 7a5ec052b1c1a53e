#pragma once

#include <QString>

// The texts a print job puts around the book's items: the document header
// in front of the first item and the header and footer of every page.

// Text made safe for HTML element content and quoted attribute values.
QString EscapeHtml(const QString& text);

// Address of the page image (also used in the document header).
QString PageImageAddress();

// The document header (string 27) with the title, date, time and image
// filled in. The title, date and time are escaped; the title is isolated
// with its own direction, so an Arabic or Persian title reads right to left
// inside the left-to-right header.
QString DocumentHeaderHtml(const QString& title, const QString& dateText, const QString& timeText);

// The part of the page number format (string 158) before and after its
// first "%d"; without "%d" the whole format is the "before" part.
QString PageNumberBefore();
QString PageNumberAfter();
QString PageNumberText(const QString& number);

// The header (strings 23, 24) or footer (25, 26) of sheet `sheet`, counted
// from 1: odd and even sheets have their own, mirrored. In the header the
// element "pageImg" shows `imageAddress` and "pageNum" the page number
// `number` (the book's page label on the sheet, or the sheet's count).
QString PageHeaderHtml(int sheet, const QString& number, const QString& imageAddress);
QString PageFooterHtml(int sheet);

// The print texts and images by name (compared without regard to case):
// page number parts, headers, footers, preview captions and image
// addresses; any other name answers itself. The page decoration asks for
// its texts through it.
QString GetPrintString(const QString& name);
