#pragma once
// One fixture world for the stand-alone invoice layouts: companies 1 to 7,
// 9, 15 and 60 (with SIF numbers, 15 and 60 without a sequence row... 60
// only), a firm client (J), a person (F) and a foreign client (E), carriers
// with and without a number, a rural property, an ICMS group note, two
// fiscal classifications, and invoices typed by hand:
//   201 company 1, invoice 987, firm client, carrier, CIF freight 150, two
//       items (one of 120 characters), a body note, titles 123-1 and 123-2,
//       additional notes, one ICMS breakdown row;
//   202 company 2, invoice 345, foreign client, no carrier, one item;
//   203 company 4, invoice 1234567, person client on a rural property;
//   204 company 5, 205 company 3, 206 company 15, one item each.
// Every job is kept instead of printed; the layouts' exports are registered
// as the plug-in registers them.
#include <string>
#include <vector>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "platform/print/ImpressoraMatricial.h"

namespace nota_avulsa_teste {

class NotaAvulsaTeste : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override;
  void TearDown() override;

  // The selection under scratch key 0, as the host leaves it.
  void Seleciona(const std::vector<int>& chaves);
  // A stand-alone invoice of client 100 with `itens` one-line items of 10,00.
  void Nota(int chave, int empresa, int numero, int itens, const std::string& situacao = "G");
  // Runs the layout registered under the routine name, as the export does.
  void Imprime(const std::string& rotina);

  std::string Situacao(int chave);
  double Sequencia(int empresa);
  std::vector<std::string> Titulos();
  // The pages of every captured job, HH:MM:SS times masked.
  std::string Paginas();

  print::ImpressoraMatricial impressora;
  std::unique_ptr<print::Captura> captura;
};

}  // namespace nota_avulsa_teste
