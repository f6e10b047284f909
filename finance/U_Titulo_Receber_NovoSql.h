#pragma once
// The statements of the receivable-title list and of its detail, in the
// Oracle form the database layer reads.
#include <string>
#include <vector>

namespace titulo_sql {

// The title query: an outer select over the inner select of the titles,
// whose optional criterion blocks the list switches before each open.
std::vector<std::string> ListaTitulos();
// Every criterion block of the list query.
const std::vector<std::string>& BlocosCriterio();

extern const char* const kInsert;
extern const char* const kModify;
extern const char* const kDelete;
extern const char* const kEmpresas;
extern const char* const kRelatorio;
// The detail's history and its exchange summary.
extern const char* const kBaixa;
extern const char* const kResumo;
extern const char* const kMoedasRecebimento;
extern const char* const kBordero;
extern const char* const kCotacao;
// The account check of the save rules and the title re-read.
extern const char* const kContaCorrente;
extern const char* const kContaContabil;
extern const char* const kReleTitulo;

}  // namespace titulo_sql
