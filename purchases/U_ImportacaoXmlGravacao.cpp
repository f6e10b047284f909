// The save of both import screens: the order of its steps, the checks before and inside the
// transaction, the transaction itself, the party of the invoice and its header row.
#include <stdexcept>
#include <string>

#include "platform/db/Database.h"
#include "purchases/U_ImportacaoXml.h"

namespace compras {

// esboço: the order of the steps; the checks, the savepoint and the error wording come with the save.
void ImportacaoXml::GravaNota() {
  VerificaAntesTransacao();
  VerificaDentroTransacao();
  const double nota = InsereCabecalho();
  verificaOrdemCompraDireta();
  VinculaOrdensAnimais(nota);
  VinculaBoletins(nota);
  AprendeMaterialFornecedor();
  AgrupaItens();
  AprendeConversoesEPares();
  InsereItens(nota);
  InsereDistribuicaoCusto(nota);
  InsereOrdensEntregues(nota);
  InsereTitulos(nota);
  gravaDocumentosRelacionados(nota);
  AtualizaCaixasTransferencia(nota);
  gravaArquivoXML(nota);
  ConcluiGravacao(nota);
}

void ImportacaoXml::VerificaAntesTransacao() {}  // esboço

void ImportacaoXml::VerificaDentroTransacao() {}  // esboço

bool ImportacaoXml::NotaJaImportada() { return false; }  // esboço

double ImportacaoXml::InsereCabecalho() { return SequencialNotaEntrada = 0; }  // esboço

}  // namespace compras
