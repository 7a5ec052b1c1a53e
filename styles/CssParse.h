#pragma once

class CssParseContext;
struct CssSelectorListNode;

// Scans and parses exactly length bytes of style-sheet text. Returns the list
// of all selectors of all rules in source order, with their declarations; null
// when the text holds no rule or the parse failed. The nodes live in context.
CssSelectorListNode* ParseCssText(const char* text, int length, CssParseContext& context);
