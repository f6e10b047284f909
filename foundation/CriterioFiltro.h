#pragma once
// The criterion a clerk types into a filter is read before it is sent: it
// must be an expression over the columns of the screen's own list and
// nothing more. What the list's statement reads (the company, the rights)
// then bounds what the criterion can see: no sub-query, no other table or
// schema, no bind variable, and only the few functions a clerk filters with.
#include <string>
#include <vector>

// "" when the criterion is such an expression over campos (the list's column
// names; "X.CAMPO" names one too, X being the wrapped list), else the reason
// in the clerk's words. The grammar: comparisons, [NOT] LIKE [ESCAPE],
// [NOT] IN with a list of literals, [NOT] BETWEEN, IS [NOT] NULL, AND, OR,
// NOT, parentheses, + - * / ||, texts, numbers, NULL, SYSDATE, DATE '...'
// and the functions of FuncoesDoCriterio().
std::string ProblemaNoCriterio(const std::string& criterio, const std::vector<std::string>& campos);

// The functions a criterion may call, in upper case.
const std::vector<std::string>& FuncoesDoCriterio();
