#pragma once
// The panel "Criar Conta Analítica Automaticamente" of the client and supplier
// forms: what the company's accounting parameters (TALVO_FIS.PARAMETROS) allow
// for a role and the synthetic account the new analytic account goes under.
#include <cstdint>
#include <string>

#include "platform/db/Value.h"

namespace registro {

// A role's columns of TALVO_FIS.PARAMETROS and its name on the parameters screen's tab.
struct PapelContaAnalitica {
  const char* criar;  // the switch that lets the role's accounts be created
  const char* tipo;   // the account type they are created under
  const char* aba;
};
extern const PapelContaAnalitica kContaAnaliticaCliente;
extern const PapelContaAnalitica kContaAnaliticaFornecedor;

// A row of the company's group with both switches on.
bool UtilizaContaAnaliticaAutomatica(const PapelContaAnalitica& papel, int64_t empresa);
// The account type parametrised for the company's group equals `tipo` (or nothing is parametrised);
// else a warning naming both types, and false.
bool ValidaTipoContaSintetica(const PapelContaAnalitica& papel, const std::string& tipo, int64_t empresa);
// The word search over the active synthetic accounts of the parametrised types (result column 2, the number).
std::string SqlContasSinteticas(const PapelContaAnalitica& papel, int64_t empresa);
// The description of the synthetic account typed, when it exists, is active, has children and its
// type passes; else the warning of what failed and null.
db::Value DescricaoContaSintetica(const PapelContaAnalitica& papel, const std::string& numero, int64_t empresa);

}  // namespace registro
