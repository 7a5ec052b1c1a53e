#pragma once

#include <QByteArray>

#include <deque>

// The transient tree the parser builds while reading a style sheet. Every node
// and string lives in the arena of the parse that made it and dies with it, so
// declaration lists shared by several selectors and nodes dropped by error
// recovery need no bookkeeping of their own.

struct CssDeclarationNode {
    QByteArray* property = nullptr;
    QByteArray* value = nullptr;
    bool important = false;
    CssDeclarationNode* next = nullptr;
};

struct CssSimpleSelectorNode {
    QByteArray* element = nullptr;
    QByteArray* id = nullptr;
    QByteArray* cls = nullptr;
    int pseudoClass = 0;
    int pseudoElement = 0;
    // Set on the first node of each selector only.
    CssDeclarationNode* declarations = nullptr;
    // The next simple selector of the same selector, in source order.
    CssSimpleSelectorNode* next = nullptr;
};

struct CssSelectorListNode {
    CssSimpleSelectorNode* selector = nullptr;
    CssSelectorListNode* next = nullptr;
};

// State of one parse: the arena and the result. The scanner and the parser
// reach it through their own handles; nothing is kept between parses.
class CssParseContext {
public:
    QByteArray* NewText(const char* bytes, int length)
    {
        return &m_texts.emplace_back(bytes, length);
    }
    CssSimpleSelectorNode* NewSimpleSelector() { return &m_simpleSelectors.emplace_back(); }
    CssDeclarationNode* NewDeclaration(QByteArray* property, QByteArray* value, bool important)
    {
        return &m_declarations.emplace_back(CssDeclarationNode{property, value, important, nullptr});
    }
    CssSelectorListNode* NewSelectorList(CssSimpleSelectorNode* selector, CssSelectorListNode* next)
    {
        return &m_selectorLists.emplace_back(CssSelectorListNode{selector, next});
    }

    // All selectors of all rules in source order; null when the parse failed or
    // found no rule.
    CssSelectorListNode* result = nullptr;

private:
    std::deque<QByteArray> m_texts;
    std::deque<CssSimpleSelectorNode> m_simpleSelectors;
    std::deque<CssDeclarationNode> m_declarations;
    std::deque<CssSelectorListNode> m_selectorLists;
};
