#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QPainter;
class QPrinter;

// A4, portrait, 15 mm margins: the page of a PDF made without a printer.
QPageLayout DefaultPageLayout();

// The layout the engine flows the content into: the page's margins plus a
// band at the top for the page header and one at the bottom for the footer.
QPageLayout ContentLayout(const QPageLayout& page);

// Adds to every page of `content` (a PDF laid out with ContentLayout of
// `page`) its header and footer: odd pages with the odd-page texts, even
// pages with the even-page ones, each with the book's page label of the
// sheet as read from the page marks (which are removed), or the sheet's
// count where there is none. The text stays text. Empty with `error` set when the PDF cannot be read or written,
// or the decoration module (render/view/PdfDecorationModule.h) cannot be loaded.
QByteArray DecoratePdf(const QByteArray& content, const QPageLayout& page, QString& error);

// Paints the pages of `pdf` on `printer` (its page range when it has one),
// each drawn at `dpi` dots per inch. With `margins` (the page the PDF was
// laid out on) the content rectangle is drawn over each page, dashed, with
// the margin markers at its corners. False when the PDF cannot be read or
// the printer cannot be opened.
bool PaintPdfPages(QPrinter& printer, const QByteArray& pdf, int dpi, const QPageLayout* margins = nullptr);
