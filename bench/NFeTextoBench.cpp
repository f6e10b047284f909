// The NF-e text hand-over of 1,000 outgoing notes in one run (emitter type 2:
// stored texts and one file) against the bare statements of the run (header
// query, and per note the item, complementary-information and duplicate
// queries) without writing anything.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "database/Schema.h"
#include "edoc/U_NFe.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

// Notes inserted, handed over and expected back; both benchmarks also use it for their
// items-per-second figure.
constexpr int kNotas = 1000;

// Answers each message at once with a default-constructed reply, so a message raised during the
// hand-over does not wait for a person.
class Ok : public ui::MessageService {
public:
  ui::MessageReply Show(const ui::MessageRequest&) override { return {}; }
};

struct Ambiente {
  // Opens the database, points the global module at it, then inserts the shared rows before the
  // notes that refer to them. The connection has to be attached before code reached through the
  // global module can query.
  Ambiente() {
    conexao = database::NewTestDatabase();
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(conexao.get());
    auto& c = *conexao;
    // Selects company 1 for the session, the same company the rows below are stored under.
    c.Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    c.Execute("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
              "(1, 1, 'CAMPO GRANDE', 'MS', '5002704')");
    c.Execute("INSERT INTO TALVO_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000-000', 1)");
    c.Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, UF, CEP) VALUES "
              "(1, 'FRIGORIFICO BOA CARNE LTDA', '12345678000195', 'MS', '79000-000')");
    // The destination folder is only known at run time, so it is bound as a parameter. It is a
    // temporary directory that goes away with the fixture.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_EMISSOR, IDENTIFICACAO_AMBIENTE_NFE, "
                  "PASTA_DESTINO_NFE) VALUES (1, 2, 2, :p)",
                  {{"p", pasta.path().toStdString()}});
    c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, UF, CEP) VALUES "
              "(10, 'J', '98765432000110', 'MERCADO CENTRAL', 'MS', '79000-000')");
    c.Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (3, 'VENDA')");
    c.Execute("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (7)");
    c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA) "
              "VALUES (1, '1001', 'PICANHA', 'KG')");
    // One transaction covers the 5,000 inserts (1,000 notes, 3,000 items, 1,000 tax rows), which
    // avoids a commit for each statement.
    c.StartTransaction();
    for (int i = 1; i <= kNotas; ++i) {
      c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                    "CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, TOTAL_PRODUTOS, "
                    "VALOR_TOTAL, ID_NOTA_FISCAL) VALUES (:c, 1, :c, '1', 10, 7, 3, 'C', 200, 200, :c)",
                    {{"c", i}});
      // Item ids are the note times ten plus the position: note 7 gets 70, 71 and 72. This stays
      // unique while a note has no more than ten items.
      for (int k = 0; k < 3; ++k)
        c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                      "SEQUENCIAL_PRODUTO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, TIPO_UNIDADE_MEDIDA, "
                      "QUANTIDADE, PESO, VALOR_UNITARIO, TOTAL_ITEM) VALUES (:id, :c, 1, '5101', '000', 'P', 1, 10, "
                      "20, 200)",
                      {{"id", i * 10 + k}, {"c", i}});
      c.ExecuteWith("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) VALUES (:c, :c, 1, 1, 24)",
                    {{"c", i}});
    }
    c.Commit();
    for (int i = 1; i <= kNotas; ++i) chaves.push_back(i);
  }
  // Detaches the borrowed connection while it and the module are both alive, then clears the
  // global so it does not point at a destroyed module.
  ~Ambiente() {
    modulo.Database1.DetachHandle();
    DataModule_Library = nullptr;
  }
  QTemporaryDir pasta;
  // Declared ahead of the module, so it is destroyed after it.
  std::unique_ptr<db::Connection> conexao;
  TDataModule_Library modulo;
  std::vector<int64_t> chaves;
  // Filled by the hand-over run and read by the bare run; an empty header text means the hand-over
  // has not run yet.
  std::string sqlNota, sqlItem, sqlInfCpl, sqlTitulo;
};

Ambiente& A() {
  static Ambiente a;
  return a;
}

void BM_TextoNFe_Run(benchmark::State& state) {
  auto& a = A();
  ui::Application app;
  ui::ScopedMessageService mensagens(std::make_shared<Ok>());
  for (auto _ : state) {
    // A new form for each iteration starts with fresh queries; building and destroying it is part
    // of the measured time.
    TF_NFe f(nullptr);
    f.gerarNFe(a.chaves, kNotas, "F", -1, 1);
    // A short run would look fast, so a wrong count turns the result into an error.
    if (f.notasProcessadas != kNotas) state.SkipWithError("not every note was written");
    // The statements are copied out while the form still exists, so the bare run executes exactly
    // the texts the hand-over used.
    a.sqlNota = f.Q_NF.SQL().Text();
    a.sqlItem = f.Q_NFItem.SQL().Text();
    a.sqlInfCpl = f.Q_infCpl.SQL().Text();
    a.sqlTitulo = f.Q_Titulo.SQL().Text();
  }
  state.SetItemsProcessed(state.iterations() * kNotas);
}
// Registered ahead of the bare run because the library runs benchmarks in registration order and
// the second needs the texts captured by the first.
BENCHMARK(BM_TextoNFe_Run)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TextoNFe_BareQueries(benchmark::State& state) {
  auto& a = A();
  if (a.sqlNota.empty()) {
    state.SkipWithError("run the hand-over first");
    return;
  }
  // The header query below gets no parameter, so the notes are chosen through list 1. It is
  // cleared first so that keys left by the hand-over are not added to.
  LimpaClausulaIn(1);
  for (int64_t k : a.chaves) InsereClausulaIn(1, TVariant::Float(static_cast<double>(k)));
  for (auto _ : state) {
    db::Query nota(&a.modulo.Database1), item(&a.modulo.Database1), infCpl(&a.modulo.Database1),
        titulo(&a.modulo.Database1);
    nota.SQL().SetText(a.sqlNota);
    item.SQL().SetText(a.sqlItem);
    infCpl.SQL().SetText(a.sqlInfCpl);
    titulo.SQL().SetText(a.sqlTitulo);
    nota.Open();
    int n = 0;
    for (; !nota.Eof(); nota.Next(), ++n) {
      // The key of the current header row drives the three detail queries.
      const db::Value chave(nota.FieldByName("SEQUENCIAL_NOTA").AsInteger());
      infCpl.ParamByName("SEQUENCIAL_NOTA").SetValue(chave);
      infCpl.ParamByName("CODIGO_EMPRESA").SetValue(db::Value(int64_t{1}));
      infCpl.ParamByName("TPNF").SetValue(db::Value(std::string("F")));
      // Closing and reopening makes the query run again with the values just bound. The same
      // pattern follows for the items and the duplicates.
      infCpl.Close();
      infCpl.Open();
      item.ParamByName("SEQUENCIAL_NOTA").SetValue(chave);
      item.Close();
      // The items are read to the end, whereas the other two detail queries are only opened.
      item.Open();
      while (!item.Eof()) item.Next();
      titulo.ParamByName("NFAT").SetValue(db::Value(std::string("1")));
      titulo.ParamByName("SEQUENCIAL_NOTA").SetValue(chave);
      titulo.Close();
      titulo.Open();
    }
    // Confirms that the captured header text and the key list still select all the notes.
    if (n != kNotas) state.SkipWithError("the header query lost notes");
  }
  state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_TextoNFe_BareQueries)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
