// The freight letters of 100 subcontracted CT-e printed to a PDF through the letter run
// (selection split into first prints and reprints, the letters' rows with their bar codes,
// notices and header rules, the report, the emission records) against the same report design
// over the bare letter query into the same PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <memory>
#include <vector>

#include "database/Schema.h"
#include "edoc/U_eDocCartaFreteRelatorio.h"
#include "edoc/U_eDoc_CartaFrete.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/report/FonteConsulta.h"
#include "platform/report/Gerador.h"
#include "platform/report/Pintura.h"

namespace {

// Both benchmarks draw on one lazily built fixture that holds the database connection, the
// selection of CT-e and the PDF path. The layer run hands that selection to TCartaFrete, which
// calls back to render the letters; the raw run fills the in-clause list itself, copies the
// query's rows into a memory table and generates the document from it. Each checks for kCTe pages,
// so a run that drops letters fails instead of looking fast. The emission records are cleared
// between layer iterations to keep the work equal.
constexpr int kCTe = 100;

struct Ambiente {
  Ambiente() {
    conexao = database::NewTestDatabase();
    conexao->CreateUser("expedidor", "pw");
    conexao->Login("expedidor", "pw");
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(conexao.get());
    auto sql = [&](const std::string& s, db::Params p = {}) { conexao->Execute(s, p); };
    sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ) VALUES (1, 'FRIGORIFICO', '11222333000181')");
    sql("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF) VALUES "
        "(70, 'TRANSPORTES TERCEIRO LTDA', '99.888.777/0001-66', 'Dourados', 'MS')");
    sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, MARCA, NUMERO_PLACA, UF_PLACA) "
        "VALUES (501, 'CAVALO MECANICO', 'SCANIA', 'ABC1D23', 'MS')");
    sql("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, CODIGO_VEICULO) VALUES (1, 1, 501)");
    for (int id = 1; id <= kCTe; ++id) {
      // Numbers run from 1001 to 1100, and the CIOT alternates: id 1 gets the text, id 2 gets a
      // null, so both cases occur in equal share.
      db::Params p{{"id", id}, {"n", 1000 + id}, {"d", db::EncodeDate(2026, 12, 18)},
                   {"ciot", id % 2 ? db::Value(std::string("123456789012")) : db::Value()}};
      sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, REGISTRO_CIOT, "
          "CARTA_FRETE_PEDAGIO_VALOR) VALUES (:id, 1, :ciot, 40)",
          p);
      // The same id keys the trip order, the CT-e and its letter, which gives one letter per CT-e
      // and lets the page count be compared with kCTe.
      sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, "
          "DATA_EMISSAO, EMITENTE_RAZAO_SOCIAL, EMITENTE_CNPJ, EMITENTE_LOGRADOURO, EMITENTE_NUMERO, EMITENTE_CIDADE, "
          "EMITENTE_UF, TOMADOR_PAPEL, DESTINATARIO_RAZAO_SOCIAL, PRODUTO_PREDOMINANTE, VALOR_TOTAL_CARGA, "
          "SUBCONTRATADO_ID_ENTIDADE, SUBCONTRATADO_ADIANTAMENTO, ID_CTE_VIAGEM_PEDIDO) VALUES "
          "(:id, 1, '1', :n, 'A', 1, :d, 'FRIGORIFICO TESTE LTDA', '11222333000181', 'Av. das Indústrias', '1500', "
          "'Dourados', 'MS', 3, 'MERCADO CENTRAL LTDA', 'CARNE BOVINA', 84250.4, 70, 500, :id)",
          p);
      sql("INSERT INTO TALVO_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO, "
          "TOTAL_SUBCONTRATACAO) VALUES (:id, :id, 1600, 1500.5)",
          p);
      sql("INSERT INTO TALVO_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, NUMERO) VALUES (:id, :id, :n)", p);
      selecao.push_back({static_cast<double>(id), std::to_string(1000 + id), "A", 1});
    }
    pdf = QDir::tempPath().toStdString() + "/carta_frete_bench.pdf";
  }
  // Declared before modulo because members are destroyed in reverse order: the module holding the
  // raw handle goes first, the connection after it.
  std::unique_ptr<db::Connection> conexao;
  TDataModule_Library modulo;
  std::vector<TCTeCartaFrete> selecao;
  std::string pdf;
};

// Built on the first call and kept until exit. Both benchmarks call it ahead of their loops, so
// the inserts are not timed.
Ambiente& A() {
  static Ambiente a;
  return a;
}

void BM_CartaFrete100_Layer(benchmark::State& state) {
  Ambiente& a = A();
  TCartaFrete::Interface ui;
  ui.aviso = [](const std::string&) {};
  // Reprints are declined, so the run depends on the letters counting as first prints.
  ui.confirmaReimpressao = [](const std::string&, bool&) { return false; };
  int paginas = 0;
  ui.imprime = [&](const std::vector<TCartaFreteLinha>& cartas, bool semValor, bool) {
    cartafrete::RelatorioCartaFrete rel(*a.conexao, cartas, semValor);
    rel.Relatorio.ExportaPdf(a.pdf);
    paginas = rel.Relatorio.Paginas().QtePaginas();
  };
  for (auto _ : state) {
    TCartaFrete carta(ui, &a.modulo.Database1);
    carta.imprimeCartaFrete(a.selecao, true);
    // The check and the cleanup stay off the clock. SkipWithError does not leave the loop body, so
    // the delete and ResumeTiming still run after a failure.
    state.PauseTiming();
    if (paginas != kCTe) state.SkipWithError("letters missing");
    a.conexao->Execute("DELETE FROM TALVO_FIS.CTE_CARTA_FRETE_EMISSAO");  // first prints again
    state.ResumeTiming();
  }
  state.counters["paginas"] = paginas;
}
// Wall time is measured, so waiting on the database and the disk counts as well as CPU time.
BENCHMARK(BM_CartaFrete100_Layer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CartaFrete100_Raw(benchmark::State& state) {
  Ambiente& a = A();
  // These lists are shared state outside the fixture; clearing them keeps ids from earlier use out
  // of this selection. They are filled once, before the timed loop.
  LimpaClausulaIn(5);
  LimpaClausulaIn(6);
  for (const TCTeCartaFrete& c : a.selecao) InsereClausulaIn(6, TVariant::Float(c.idCte));
  const report::Modelo modelo = report::Modelo::DeJson(cartafrete::ModeloCartaFrete(false));
  for (auto _ : state) {
    // The bare query's rows, the design's own fields left empty.
    report::FonteConsulta q(*a.conexao, cartafrete::SqlCartaFrete());
    std::vector<report::CampoFonte> campos = q.Campos();
    // Marks where the query's own columns end; the names appended below have no counterpart in q
    // and must not be read from it.
    const size_t base = campos.size();
    for (const char* e : {"NUMERO_CARTA_FRETE", "CODIGO_BARRAS", "LOGOTIPO", "CAB_RAZAO", "CAB_CNPJ_ROT", "CAB_CNPJ",
                          "CAB_IE_ROT", "CAB_IE", "CAB_END_ROT", "CAB_END", "CAB_CEP_ROT", "CAB_CEP", "TITULO1",
                          "TITULO2", "TITULO3", "CONTRATO", "RODOVIARIO", "MEMO1", "MEMO2", "MEMO3", "NOTA_FISCAL",
                          "QUANTIDADE", "CTE_SERIE_NUMERO", "SUBCONTRATADO_CIDADE_UF", "TOMADOR_LOGRADOURO_COMPLETO"})
      campos.push_back({e});
    report::TabelaMemoria t(campos);
    while (q.Proxima()) {
      std::vector<db::Value> l;
      for (size_t i = 0; i < base; ++i) l.push_back(q.Valor(i));
      // Pads the row with default values up to the full column count: with 40 query columns, the
      // 25 added names make 65. Values match columns by position, so the query's must come first.
      l.resize(campos.size());
      t.Adiciona(std::move(l));
    }
    report::Dados d;
    d.Tabela("cartas", t);
    const report::Documento doc = report::Gera(modelo, d);
    if (doc.QtePaginas() != kCTe) state.SkipWithError("letters missing");
    report::GravaPdf(doc, a.pdf);
  }
}
BENCHMARK(BM_CartaFrete100_Raw)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
