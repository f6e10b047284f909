// The legacy screen's save: the order of its steps, its checks, the transaction and the header row.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlGravacao.h"

namespace compras {

namespace {

// The item table in the order of ProdutoPara's text, equal codes in their order. The rows are put
// back as they were, without the grid's field events: their values are the clerk's, already checked.
void OrdenaPorProduto(db::MemTable& t) {
  if (t.State() == db::DataSetState::Edit || t.State() == db::DataSetState::Insert) t.Post();
  std::vector<db::Field*> campos;
  for (int i = 0; i < t.FieldCount(); ++i)
    if (t.Fields(i).Kind() == db::FieldKind::Data) campos.push_back(&t.Fields(i));
  const size_t produto =
      static_cast<size_t>(std::find(campos.begin(), campos.end(), &t.FieldByName("ProdutoPara")) - campos.begin());
  std::vector<std::vector<db::Value>> linhas;
  t.DisableControls();
  for (t.First(); !t.Eof(); t.Next()) {
    std::vector<db::Value> linha;
    for (db::Field* f : campos) linha.push_back(f->Value());
    linhas.push_back(std::move(linha));
  }
  const auto texto = [produto](const std::vector<db::Value>& l) {
    return l[produto].IsNull() ? std::string() : l[produto].AsString();
  };
  std::stable_sort(linhas.begin(), linhas.end(),
                   [&](const std::vector<db::Value>& a, const std::vector<db::Value>& b) { return texto(a) < texto(b); });

  db::MemTable ordenada;
  for (db::Field* f : campos) ordenada.AddFieldDef(f->FieldName(), f->DataType(), f->Size());
  ordenada.Open();
  for (const std::vector<db::Value>& l : linhas) {
    ordenada.Append();
    for (size_t i = 0; i < l.size(); ++i) ordenada.Fields(static_cast<int>(i)).SetValue(l[i]);
    ordenada.Post();
  }
  t.EmptyTable();
  t.LoadFromDataSet(ordenada);
  t.EnableControls();
  t.First();
}

}  // namespace

void ImportacaoXml::GravaNotaV1() {
  // Steps 1 to 9: dates, category, PARA codes, titles, party and active entity; a key the company
  // already has. Nothing is written by a refusal.
  VerificaAntesTransacao();
  OrdenaPorProduto(RxMemoryData);
  PreparaTentativaGravacao();
  AplicacaoDiretaGravadaV1 = false;

  double nota = 0;
  try {
    GravaEmTransacao(base_->Session(), [&] {
      nota = InsereCabecalhoV1();
      verificaOrdemCompraDireta();
      AprendeMaterialFornecedorV1();
      AgrupaItensV1();
      AprendeConversoesEParesV1();
      InsereItensV1(nota);
      base_->Handle()->ExecuteWith("BEGIN TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:sequencial_nota); END;",
                                   {{"sequencial_nota", db::Value(nota)}});
      InsereOrdensEntreguesV1(nota);
      InsereTitulosV1(nota);
      gravaDocumentosRelacionados(nota);
      // The received bytes go with the invoice, in the same transaction.
      gravaArquivoXML(nota);
    });
  } catch (...) {
    SequencialNotaEntrada = 0;
    throw;
  }

  // Committed: the outcome is told only now, and not to an unattended run.
  if (!ImportacaoAutomaticaMultiCTe()) {
    Informacao("Dados Importados com sucesso.", "Informação");
    if (AplicacaoDiretaGravadaV1)
      Informacao("No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota de entrada "
                 "deverá ser informado a distribuição de custos do item.",
                 "Importação XML");
  }
  if (FechaTelaGravacao) FechaTelaGravacao();
  atualizaDadosCustoMedioUnitario(nota);
}

double ImportacaoXml::InsereCabecalhoV1() { return InsereCabecalho(); }

}  // namespace compras
