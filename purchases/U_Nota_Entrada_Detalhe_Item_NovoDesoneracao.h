#pragma once
// The desonerated ICMS of a purchase-invoice item: the ICMS a tax benefit waives (a state
// exemption or reduction, the SUFRAMA free zone, a sale to a public body), as the value, reason
// (7 SUFRAMA, 8 public body, 9 other) and adjustment code of the item, computed from the typed rate
// by the installation's calculation method. The routine acts on the item row the screen edits and
// reads the invoice's row; it shows no message.
#include <string>

#include "platform/db/DataSet.h"

// EXIGE_BENEFICIO_FISCAL_ICMS of the company (0 without its row).
int ExigeBeneficioFiscalIcms(double empresa);
// 1 when the company holds a benefit for the ICMS situation, else 0.
int PossuiBeneficioIcms(const std::string& situacaoIcms, double empresa);
// 1 when the company's benefit for the situation falls under a state resolution, else 0.
int PossuiResolucaoIcmsSefaz(const std::string& situacaoIcms, double empresa);
// The adjustment code of the state and entry category with purpose "ID"; empty without one.
std::string BuscaCodigoAjusteDesoneracao(const std::string& uf, double categoria);

// What the item's ICMS situation says (its tax type -1 while the item has none).
struct SituacaoDesoneracao {
  std::string codigo;
  int tipoTributacao = -1, diferimento = 0, tipoReducao = 0;
};
// The situation's tax type, deferral and reduction type from the registry.
SituacaoDesoneracao LeSituacaoDesoneracao(const std::string& codigo);

// The three formulas, with the rate a, ICMS base B, merchandise value M and reduction r in percent.
double DesoneracaoSobreBase(double aliquota, double baseIcms);
double DesoneracaoPorDentro(double aliquota, double mercadoria);
double DesoneracaoPorDentroComReducao(double aliquota, double mercadoria, double reducao);

// The item's desonerated value, reason and adjustment code. A value is written in cents; a value of
// 0 leaves reason and code; clearing touches only a value above 0.
void CalculaDesoneracaoIcms(db::DataSet& item, const db::DataSet& nota, const SituacaoDesoneracao& situacao);
