#pragma once
// The coded fields of the modality pages, on the modality row: the favoured
// party's bank (strict, plain and quiet exits), the INSS payment code
// (reporting and quiet), the CitiBank branch, and the two constant lists the
// Unibanco and CitiBank lookups read. A code that finds no row is handled as
// each field says; a database error always reaches the caller.
#include <string>

#include "platform/db/DataSet.h"

// The INSS payment codes of the social-security slip ("Código", "Descrição",
// "Tipo documento": the one-digit kind of identifier the slip carries),
// ordered by the identifier kind.
const std::string& SqlTipoDocUnb();
// The CitiBank branches ("Código", "Filial").
const std::string& SqlFilialCitiBank();

// The favoured party's bank fields of the account pages.
enum class PaginaBancoFavorecido {
  Estrita,       // SICOOB, Banrisul, Safra, Sofisa: an unknown bank is refused
  Simples,       // the name follows the code
  BancoDoBrasil, // plain; keeps the name when the code is empty, bank 1 empties the channel
  Bradesco240,   // plain; an unknown bank is reported
  Quieta,        // older Bradesco: the name, nothing reported
  QuietaHsbc,    // HSBC: the name, only for a code other than 0
};
// Leaving the field ('texto' as it shows). False when the exit is refused
// (strict: "Banco do Fornecedor não Localizado!") or, for Bradesco "CNAB 240",
// when the focus goes back to the field after "Banco não encontrado. Verifique!".
bool SaidaBancoFavorecido(db::DataSet& m, PaginaBancoFavorecido pagina, const std::string& texto);

// Leaving the INSS payment code. Reporting: a code missing from the table says
// so and clears the id and description. Quiet (HSBC): the description follows,
// the id is kept when the code is missing.
void SaidaCodigoPagamentoInss(db::DataSet& m, bool informa);

// The CitiBank branch's name (empty when the code is empty or not a branch).
std::string NomeFilialCitiBank(const db::Value& codigo);
