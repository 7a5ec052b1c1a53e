#pragma once

// What one conversion of book XML to HTML writes.
struct Xml2HtmlOptions {
    // At each page marker write the grey page bar instead of a plain rule.
    bool pageBar = true;
    // Page bars carry the mark that tells the printed sheets their page labels.
    bool pageMarks = false;
    // At each page marker first write the footnotes of the page that ended.
    bool footnotesAtPageEnd = false;
    // The conversion renders a footnote block (set only for nested conversions).
    bool footnoteMode = false;
    // Swap Azerbaijani Latin and Cyrillic letters in character data.
    bool scriptSwap = false;
    // Keep Arabic diacritics; when off they are removed before parsing.
    bool keepDiacritics = true;
};
