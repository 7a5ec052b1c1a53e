/* LALR(1) grammar of style sheets with yacc error recovery: a broken selector,
   declaration or expression tail is dropped and parsing goes on. */
%code requires {
#include "styles/CssParseTree.h"

#ifndef YY_TYPEDEF_YY_SCANNER_T
#define YY_TYPEDEF_YY_SCANNER_T
typedef void* yyscan_t;
#endif
}

%code {
int vesk_css_lex(VESK_CSS_STYPE* value, yyscan_t scanner);

namespace {

// Syntax errors are recovered from or fail the parse; the user sees nothing.
void vesk_css_error(yyscan_t, CssParseContext&, const char*) {}

CssSimpleSelectorNode* LastNode(CssSimpleSelectorNode* node)
{
    while (node->next)
        node = node->next;
    return node;
}

CssSimpleSelectorNode* NewSimpleSelector(CssParseContext& context, QByteArray* element, QByteArray* id,
                                         QByteArray* cls, int pseudoClass)
{
    CssSimpleSelectorNode* node = context.NewSimpleSelector();
    node->element = element;
    node->id = id;
    node->cls = cls;
    node->pseudoClass = pseudoClass;
    return node;
}

} // namespace

// The stack starts with room for 200 states and doubles up to 10,000.
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
}

%define api.pure full
%define api.prefix {vesk_css_}
%define api.token.prefix {TOK_}
%param {yyscan_t scanner}
%parse-param {CssParseContext& context}
%expect 0

%union {
    QByteArray* text;
    CssSimpleSelectorNode* simple;
    CssDeclarationNode* declaration;
    CssSelectorListNode* list;
    int code;
    char character;
}

%token IMPORT_SYM IMPORTANT_SYM CDO CDC CSL
%token <text> IDENT STRING NUMBER PERCENTAGE LENGTH EMS EXS URL RGB
%token <text> HASH HASH_AFTER_IDENT CLASS CLASS_AFTER_IDENT
%token LINK_PSCLASS VISITED_PSCLASS ACTIVE_PSCLASS FIRST_LINE FIRST_LETTER
%token LINK_PSCLASS_AFTER_IDENT VISITED_PSCLASS_AFTER_IDENT ACTIVE_PSCLASS_AFTER_IDENT
%token FIRST_LINE_AFTER_IDENT FIRST_LETTER_AFTER_IDENT

%type <list> rulesets ruleset selectors
%type <simple> selector simple_selectors simple_selector solitary_pseudo_element
%type <declaration> declarations declaration
%type <text> expr term value hexcolor property element_name id solitary_id class solitary_class
%type <code> pseudo_class solitary_pseudo_class pseudo_element
%type <character> unary_operator operator

%%

stylesheet
    : comments imports rulesets { context.result = $3; }
    ;

rulesets
    : ruleset comments rulesets
        {
            if ($1) {
                CssSelectorListNode* last = $1;
                while (last->next)
                    last = last->next;
                last->next = $3;
                $$ = $1;
            } else {
                $$ = $3;
            }
        }
    | %empty { $$ = nullptr; }
    ;

imports
    : import comments imports
    | %empty
    ;

comments
    : comment comments
    | %empty
    ;

comment
    : CDO
    | CDC
    | CSL
    ;

import
    : IMPORT_SYM string_or_url ';'
    ;

string_or_url
    : STRING
    | URL
    ;

unary_operator
    : '-' { $$ = '-'; }
    | '+' { $$ = '+'; }
    ;

operator
    : '/' { $$ = '/'; }
    | ',' { $$ = ','; }
    | %empty { $$ = ' '; }
    ;

property
    : IDENT
    ;

ruleset
    : selectors '{' declarations '}'
        {
            for (CssSelectorListNode* node = $1; node; node = node->next)
                node->selector->declarations = $3;
            $$ = $1;
        }
    ;

selectors
    : selector { $$ = $1 ? context.NewSelectorList($1, nullptr) : nullptr; }
    | selector ',' selectors { $$ = $1 ? context.NewSelectorList($1, $3) : $3; }
    ;

declarations
    : declaration ';' declarations
        {
            if ($1) {
                $1->next = $3;
                $$ = $1;
            } else {
                $$ = $3;
            }
        }
    | declaration
    ;

selector
    : simple_selectors pseudo_element { LastNode($1)->pseudoElement = $2; $$ = $1; }
    | simple_selectors solitary_pseudo_element { LastNode($1)->next = $2; $$ = $1; }
    | simple_selectors
    | solitary_pseudo_element
    | selector error { $$ = nullptr; }
    | error { $$ = nullptr; }
    ;

simple_selectors
    : simple_selector simple_selectors { $1->next = $2; $$ = $1; }
    | simple_selector
    ;

simple_selector
    : element_name { $$ = NewSimpleSelector(context, $1, nullptr, nullptr, 0); }
    | element_name pseudo_class { $$ = NewSimpleSelector(context, $1, nullptr, nullptr, $2); }
    | element_name class { $$ = NewSimpleSelector(context, $1, nullptr, $2, 0); }
    | element_name class pseudo_class { $$ = NewSimpleSelector(context, $1, nullptr, $2, $3); }
    | element_name id { $$ = NewSimpleSelector(context, $1, $2, nullptr, 0); }
    | element_name id pseudo_class { $$ = NewSimpleSelector(context, $1, $2, nullptr, $3); }
    | element_name id class { $$ = NewSimpleSelector(context, $1, $2, $3, 0); }
    | element_name id class pseudo_class { $$ = NewSimpleSelector(context, $1, $2, $3, $4); }
    | solitary_id { $$ = NewSimpleSelector(context, nullptr, $1, nullptr, 0); }
    | solitary_id pseudo_class { $$ = NewSimpleSelector(context, nullptr, $1, nullptr, $2); }
    | solitary_id class { $$ = NewSimpleSelector(context, nullptr, $1, $2, 0); }
    | solitary_id class pseudo_class { $$ = NewSimpleSelector(context, nullptr, $1, $2, $3); }
    | solitary_class { $$ = NewSimpleSelector(context, nullptr, nullptr, $1, 0); }
    | solitary_class pseudo_class { $$ = NewSimpleSelector(context, nullptr, nullptr, $1, $2); }
    | solitary_pseudo_class { $$ = NewSimpleSelector(context, nullptr, nullptr, nullptr, $1); }
    ;

element_name
    : IDENT
    ;

pseudo_class
    : LINK_PSCLASS_AFTER_IDENT { $$ = 1; }
    | VISITED_PSCLASS_AFTER_IDENT { $$ = 2; }
    | ACTIVE_PSCLASS_AFTER_IDENT { $$ = 3; }
    ;

solitary_pseudo_class
    : LINK_PSCLASS { $$ = 1; }
    | VISITED_PSCLASS { $$ = 2; }
    | ACTIVE_PSCLASS { $$ = 3; }
    ;

class
    : CLASS_AFTER_IDENT
    ;

solitary_class
    : CLASS
    ;

pseudo_element
    : FIRST_LETTER_AFTER_IDENT { $$ = 1; }
    | FIRST_LINE_AFTER_IDENT { $$ = 2; }
    ;

solitary_pseudo_element
    : FIRST_LETTER { $$ = context.NewSimpleSelector(); $$->pseudoElement = 1; }
    | FIRST_LINE { $$ = context.NewSimpleSelector(); $$->pseudoElement = 2; }
    ;

id
    : HASH_AFTER_IDENT
    ;

solitary_id
    : HASH
    ;

declaration
    : property ':' expr prio { $$ = context.NewDeclaration($1, $3, true); }
    | property ':' expr { $$ = context.NewDeclaration($1, $3, false); }
    | error { $$ = nullptr; }
    | %empty { $$ = nullptr; }
    ;

prio
    : IMPORTANT_SYM
    ;

expr
    : term
    | expr operator term { $1->append($2).append(*$3); $$ = $1; }
    | expr error { $$ = $1; }
    ;

term
    : unary_operator value { $2->prepend($1); $$ = $2; }
    | value
    ;

value
    : NUMBER
    | STRING
    | PERCENTAGE
    | LENGTH
    | EMS
    | EXS
    | IDENT
    | hexcolor
    | URL
    | RGB
    ;

hexcolor
    : HASH { $1->prepend('#'); $$ = $1; }
    | HASH_AFTER_IDENT { $1->prepend('#'); $$ = $1; }
    ;

%%
