#pragma once
// One fixture world for the return-invoice layouts: companies 1, 4, 5 and 6
// with their sequences, a firm client (J, São Paulo: an ICMS-group row), a
// person (F, Mato Grosso do Sul: none) and a foreign client (EX), a carrier,
// a rural property with an apostrophe and no district, and returns:
//   1 company 1, entry 5001, firm client, carrier, two products (one standing
//     on two lines of its outgoing invoice), a granted discount of 2.5 % and a
//     promotional one of 0, an observation, the entry's ICMS, IPI and ST rows;
//   2 company 1, entry 5002, foreign client, no carrier, one item;
//   3 company 1, entry 5003, person client, printed before ("I");
//   4 company 4 (4001), 5 company 5 (5501), 6 company 6 (6001), one item each;
//   7 company 1, entry 5007, seven returned outgoing invoices.
// Every job is kept instead of printed; the layouts are registered as the
// plug-in registers them; the return screen is the host's declaration.
#include <memory>
#include <string>
#include <vector>

#include "billing/tests/LadoFaturamentoTeste.h"
#include "platform/print/ImpressoraMatricial.h"
#include "printing/TelaDevolucaoNotaSaida.h"

namespace nota_devolucao_teste {

class NotaDevolucaoTeste : public ladofat::LadoFaturamentoTeste {
protected:
  void SetUp() override;
  void TearDown() override;

  // The selection under scratch key 0, as the screen leaves it, the first one current.
  void Seleciona(const std::vector<int>& devolucoes);
  // A return of company `empresa` (client 100, entry number `numero`) with
  // `itens` returned items of one outgoing invoice.
  void Devolucao(int id, int empresa, int numero, int itens, const std::string& situacao = "G");
  // Runs the layout registered under the routine name, as the export does.
  void Imprime(const std::string& rotina);

  std::string Situacao(int devolucao);
  db::Value NumeroImpresso(int devolucao);
  double Sequencia(int empresa);
  // The pages of every captured job, HH:MM:SS times masked.
  std::string Paginas();
  std::string Linha(size_t trabalho, int pagina, int linha);
  // `n` characters of the last job's line from column `coluna` (empty past its end).
  std::string Trecho(int pagina, int linha, int coluna, size_t n = std::string::npos);

  TF_Devolucao_Nota_Saida* tela = nullptr;
  print::ImpressoraMatricial impressora;
  std::unique_ptr<print::Captura> captura;
};

}  // namespace nota_devolucao_teste
