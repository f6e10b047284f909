#pragma once
// Fixture of the bank slips and duplicates of invoiced notes: the
// meat-packing company 1 ("FRIG") and the trading company 2; client 100
// with a billing address; load list 1 with invoices 101 (titles 501-1 and
// 501-2, Bradesco) and 102 (502-1 Bradesco, 502-2 Banco do Brasil); the
// banks with their slip layouts, billingpatch's slip and duplicate exports,
// and every job kept instead of printed.
#include <memory>
#include <string>
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "billing/tests/LadoFaturamentoTeste.h"
#include "platform/print/ImpressoraMatricial.h"

namespace cobranca_teste {

// billingpatch's slip and duplicate exports, registered as its export table
// registers them, with the layouts of printing/ behind them; and removed.
void RegistraExportacoesCobranca();
void RemoveExportacoesCobranca();

class CobrancaTeste : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override;
  void TearDown() override;

  // The bank-slip dialog for load list 1 as "&Boleto" prepares it, shown.
  TF_Nota_Faturada_Detalhe_Impressao& Dialogo(double empresa = 1);
  // Keeps only these invoices selected in the dialog's grid.
  void SelecionaNotas(const std::vector<int>& notas);
  // The issued-invoice form on load list 1.
  TF_Nota_Faturada& Lista();

  std::string NossoNumero(int titulo);
  std::string Situacao(int titulo);
  std::string SituacaoDuplicata(int titulo);

  TF_Nota_Faturada_Detalhe_Impressao* dialogo = nullptr;
  TF_Nota_Faturada* lista = nullptr;
  std::unique_ptr<print::Captura> captura;
};

}  // namespace cobranca_teste
