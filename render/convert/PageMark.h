#pragma once

#include <QString>

// A printed page bar carries an empty link, one pixel high, to
// "vesk-page:" and its page label. The engine keeps links in the PDF it
// prints, with their place on the sheet, so the page decoration can read
// which of the book's pages begin on each sheet (and then removes them).
QString PageMarkHtml(const QString& label);
// The label of a mark's address; empty when the address is no mark.
QString PageMarkLabel(const QString& address);
