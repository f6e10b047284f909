#pragma once
// The statements of the list of titles to pay and of its detail, in the
// Oracle form the database layer reads.
#include <string>
#include <vector>

namespace titulo_pagar_sql {

// The title query: the titles with their joins and the optional criterion
// blocks the list switches before each open, under the select that derives
// the rates and values of each title.
std::vector<std::string> ListaTitulos();
// Every criterion block of the list query (00 to 13, A, B, C, D, E, U, U2, R, F).
const std::vector<std::string>& BlocosCriterio();
// The search fields of the list, in the order of its field box: the item,
// the parameter and its kind ('T' text, 'N' number, 'D' date).
struct CampoPesquisa {
  const char* item;
  const char* parametro;
  char tipo;
};
const std::vector<CampoPesquisa>& CamposPesquisa();

extern const char* const kInsert;
extern const char* const kModify;
extern const char* const kDelete;
extern const char* const kEmpresas;
extern const char* const kBloqueiaAlteracaoTitulo;
// The payment history of a title (:sequencial, :HOJE); "/*FILTRO*/" marks
// where a filter goes after the first block.
extern const char* const kBaixa;
// The purchase invoices behind a title (:titulo): its own invoice, those whose due dates name it and
// those of the cattle settlements it pays, with what advances used of each.
extern const char* const kNotaEntrada;
// What an advance title (:Chave) compensated and had reimbursed, and its balance.
extern const char* const kTotalAdiantamento;

}  // namespace titulo_pagar_sql
