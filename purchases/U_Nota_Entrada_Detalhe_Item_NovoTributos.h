#pragma once
// The taxes of a purchase-invoice item derived from its three situations
// (ICMS, IPI, PIS/COFINS): what the situations allow, the fields they clear
// and the bases and values recomputed, on the item row the screen edits and
// the invoice's row. The screen applies the returned edit states to its
// controls; the routine shows no message.
#include <string>

#include "platform/db/DataSet.h"

// What the item screen holds beside the two rows.
struct ContextoTributosItem {
  bool executa = true;             // off until the screen has shown the item
  bool impostoAutomatico = false;  // rates come from the automatic entry-tax rules: not unlocked
  bool cteDifal = false;           // a transport document whose differential rate is computed
  bool notaTransferenciaIcms = false, regimeEspecial = false;  // of the invoice's category
  bool descontoNotaHabilitado = true;  // the invoice's discount may be apportioned
  double aliquotaDigitada = 0;         // the ICMS rate last typed
  bool situacaoAlterada = false;       // a situation changed since the credit boxes were set
  int solicitaBoletimOcorrencia = 0;   // the header's: the differential rate's form is the item's own
};

// Which bases and values to recompute (a value whose release switch is ticked is the user's).
struct OpcoesTributos {
  bool atualiza_base = false, atualiza_valor_imposto = false, atualiza_base_ipi = false,
       atualiza_valor_ipi = false, atualiza_base_pis_cofins = false, atualiza_base_iss = false,
       atualiza_valor_pis = false, atualiza_valor_cofins = false, atualiza_valor_iss = false,
       atualiza_valor_desoneracao = false;
  static OpcoesTributos Todas() { return {true, true, true, true, true, true, true, true, true, true}; }
};

// The edits the situations unlock.
struct EstadoTributos {
  bool calculado = false;  // false: nothing done (not shown yet, or a closed invoice)
  bool difal = false;      // differential-rate base (and, outside automatic mode, its rates)
  bool reducao = false;    // ICMS reduction
  bool stComCredito = false;   // the ST group with credit; else the withheld-ST group
  bool stRetidoDetalhe = false;  // withheld ST of format 1 or 2: its base and rates
  bool diferimento = false;
  double valorIcms = 0, valorDesonerado = 0;  // the last desoneration split
};

EstadoTributos verifica_situacao(db::DataSet& item, const db::DataSet& nota, const std::string& situacaoIcms,
                                 const std::string& situacaoIpi, const std::string& situacaoPisCofins,
                                 const OpcoesTributos& opcoes, ContextoTributosItem& contexto);

// False for an import's or a complement's category, which keep a typed ICMS base.
bool BuscaBaseICMS(double sequencialNotaEntrada);
// The ICMS due with a desoneration rate and the desonerated part, each in cents.
void SeparaIcmsDesonerado(double& valorDevido, double& valorDesonerado, double base, double aliquotaIcms,
                          double aliquotaDesoneracao);
// 1 when the supplier has an injunction to leave the ICMS out of the PIS/COFINS base.
int BuscaLiminarExcluirIcmsBasePis(double codigoFornecedor);
// The PIS and COFINS bases less the ICMS shown and the poverty fund, as the
// item's (or else the company's) deduction flags say, for an injunction supplier.
void AjustaBasePisCofinsLiminar(db::DataSet& item, const db::DataSet& nota, double mercadoria, double despesas,
                                double desconto, double frete);
// The credit boxes by the situations' types (unless automatic mode); the average cost follows.
void MarcaCreditosSituacao(db::DataSet& item, const db::DataSet& nota, const ContextoTributosItem& contexto,
                           int tipoIcms, int substituicao, int tipoIpi, int tipoPisCofins, int incideCustoMedio);
