#pragma once

#include <QByteArray>

#include <map>
#include <vector>

// The style-sheet rule table the style editor edits. Every string is a byte
// string (UTF-8 in practice); names are kept lower-cased, property names as
// written.

// One simple selector: element, id, class and pseudo parts.
struct CSSSimpleSelector {
    QByteArray element;
    QByteArray id;
    QByteArray cls;
    int pseudoClass = 0;   // 0 none, 1 link, 2 visited, 3 active
    int pseudoElement = 0; // 0 none, 1 first-letter, 2 first-line

    // The number of parts present.
    int Weight() const;

    friend bool operator==(const CSSSimpleSelector&, const CSSSimpleSelector&) = default;
};

// Lighter selectors first, then element names descending (the empty element
// last), then id, class, pseudo-class and pseudo-element ascending.
bool operator<(const CSSSimpleSelector& a, const CSSSimpleSelector& b);

// The subject (rightmost simple selector of the source) first, the others
// following in reverse source order. std::vector's ordering compares element by
// element and puts a proper prefix first.
using CSSSelector = std::vector<CSSSimpleSelector>;

struct CSSValue {
    QByteArray value;
    bool important = false;

    friend bool operator==(const CSSValue&, const CSSValue&) = default;
};

// Property name (as written, case-sensitive, byte order) to value.
using CSSRuleMap = std::map<QByteArray, CSSValue>;

using CSSModel = std::map<CSSSelector, CSSRuleMap>;
