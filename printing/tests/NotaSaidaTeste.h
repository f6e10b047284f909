#pragma once
// Fixture of the outgoing-invoice layouts: a meat-packing company (1, "MS")
// and its plants Selbra (4) and Dunqui (5); load list 1 with three invoices:
// 101 (a firm client: two products, a discount, the seal, a body observation,
// freight, two titles, a fiscal price above its price), 102 (a client with a
// valid SUFRAMA registration) and 103 (a foreign client); the issued-invoice
// form shown for the load list, the plug-in's seven outgoing-invoice exports,
// and every job kept instead of printed.
#include <memory>
#include <string>
#include <vector>

#include "billing/U_Nota_Faturada.h"
#include "billing/tests/LadoFaturamentoTeste.h"
#include "platform/print/ImpressoraMatricial.h"

namespace nota_saida_teste {

class NotaSaidaTeste : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override;
  void TearDown() override;

  // The issued-invoice form for load list 1, its print header at a fixed exit time.
  TF_Nota_Faturada& Abre();
  // The selection under scratch key 0, as the print button leaves it.
  void Seleciona(const std::vector<int>& chaves);
  // Marks the invoices in the form's grid (the last one current).
  void MarcaNaGrade(const std::vector<int>& chaves);
  // Adds an invoice of load list 1 with `produtos` product lines of 10,00 each.
  void NotaComItens(int chave, int numero, int produtos, double frete = 0);
  // The invoices' ICMS rows from their items, as billing leaves them (again after a test changes items).
  void TributaNotas();

  std::string Situacao(int chave);
  db::Value Numero(int chave);
  double Sequencia(int empresa = 1);
  std::vector<std::string> Titulos();
  // The text of a page line of a captured job.
  std::string Linha(size_t trabalho, int pagina, int linha);

  TF_Nota_Faturada* form = nullptr;
  std::unique_ptr<print::Captura> captura;
};

}  // namespace nota_saida_teste
