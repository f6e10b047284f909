// The traceability XML of a load list's order of 2,000 boxes out of one
// deboning of 40 quarters (the build's queries, the data classes and the
// writer), against the bare reads of the same boxes and quarters.
#include <benchmark/benchmark.h>

#include <memory>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "services/WSIntegracaoSafeTrace.h"

namespace {

constexpr int kCaixas = 2000;
constexpr int kQuartos = 40;

std::unique_ptr<db::Connection> Base() {
  auto c = database::NewTestDatabase();
  auto sql = [&](const std::string& s, db::Params p = {}) { c->ExecuteWith(s, std::move(p)); };
  sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE, SIF)"
      " VALUES (1, 'Frigorífico', '12.345.678/0001-90', 'MS', 'CAMPO GRANDE', '1234')");
  sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, INTEGRA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE)"
      " VALUES (1, 1, 'r@x.com.br')");
  sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ATIVO_SAFE_TRACE, CGC) VALUES (10, 1, '11.222.333/0001-44')");
  sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO)"
      " VALUES (1001, 1, 10, 500)");
  sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_BARRA)"
      " VALUES (1, '100', 'PICANHA', '7891234000019')");
  sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1, 1001, 1)");
  sql("INSERT INTO TALVO_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, SIF, ID_TABELA_PCP) VALUES (1, '1234', 70)");
  sql("INSERT INTO TALVO_PCP.TABELA_PCP (ID_TABELA_PCP) VALUES (70)");
  sql("INSERT INTO TALVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE) VALUES (60, 1, SYSDATE)");
  sql("INSERT INTO TALVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CNPJ) VALUES (90, 'FAZENDA', '1')");
  c->StartTransaction();
  for (int q = 1; q <= kQuartos; ++q) {
    sql("INSERT INTO TALVO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIAL_ABATE_LOTE,"
        " ID_PROPRIEDADE_RURAL, CODIGO_EMPRESA) VALUES (:q, 60, :q, 90, 1)",
        {{"q", q}});
    sql("INSERT INTO TALVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_REGISTRO_ABATE, PRIMEIRO_PESO, SEGUNDO_PESO)"
        " VALUES (:q, :q, 120.5, 119.25)",
        {{"q", q}});
    sql("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA) VALUES (:l, 'Q')", {{"l", 100000 + q}});
    sql("INSERT INTO TALVO_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (:q, :l, :q, '1')",
        {{"q", q}, {"l", 100000 + q}});
    sql("INSERT INTO TALVO_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, ID_LOTE_ENTRADA, DATA_PESAGEM)"
        " VALUES (:q, 70, :l, SYSDATE)",
        {{"q", q}, {"l", 100000 + q}});
  }
  for (int i = 1; i <= kCaixas; ++i) {
    sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_PRODUTO, PESO) VALUES (:i, 1, 1001, 1, 12.345)",
        {{"i", i}});
    sql("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO,"
        " DATA_PRODUCAO, DATA_ABATE, CODIGO_SIF, ID_ITEM_PEDIDO_LOTE) VALUES (:i, :c, 1, 1, SYSDATE, SYSDATE, '1234', :i)",
        {{"i", i}, {"c", "CX" + std::to_string(i)}});
  }
  c->Commit();
  return c;
}

void BM_XmlSafeTrace(benchmark::State& state) {
  auto c = Base();
  TIntegracaoSafeTrace t(*c);
  for (auto _ : state) {
    const TRomaneioSafeTrace r = t.CriaRomaneioSafeTrace(1001, 500);
    benchmark::DoNotOptimize(GeraXmlTextoSafeTrace(r));
  }
}
BENCHMARK(BM_XmlSafeTrace)->Unit(benchmark::kMillisecond);

// The same boxes and quarters read with plain joins, every column taken.
void BM_ConsultasSafeTrace(benchmark::State& state) {
  auto c = Base();
  for (auto _ : state) {
    db::Statement b = c->Prepare(
        "SELECT IPL.PESO, LE.NUMERO_CAIXA, LE.DATA_PRODUCAO, LE.DATA_ABATE, LE.CODIGO_SIF, PR.CODIGO_BARRA,"
        " PR.DESCRICAO, LE.ID_PALLET, ITP.ID_TABELA_PCP FROM TALVO_VEN.ITEM_PEDIDO_LOTE IPL"
        " JOIN TALVO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE"
        " JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO"
        " LEFT JOIN TALVO_PCP.ITEM_TABELA_PCP ITP ON ITP.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP"
        " WHERE IPL.SEQUENCIAL_PEDIDO = 1001");
    while (b.Step())
      for (int i = 0; i < b.ColumnCount(); ++i) benchmark::DoNotOptimize(b.Column(i));
    db::Statement e = c->Prepare(
        "SELECT PD.ID_TABELA_PCP, LA.DATA_ABATE, RA.SEQUENCIAL_ABATE_LOTE, Q.BANDA, CP.PRIMEIRO_PESO,"
        " PD.DATA_PESAGEM, PRP.DESCRICAO FROM TALVO_PEC.PESAGEM_DESOSSA PD"
        " JOIN TALVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA"
        " JOIN TALVO_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"
        " JOIN TALVO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE"
        " JOIN TALVO_PEC.PROPRIEDADE_RURAL PRP ON PRP.ID_PROPRIEDADE_RURAL = RA.ID_PROPRIEDADE_RURAL"
        " LEFT JOIN TALVO_PEC.CARCACA_PESAGEM CP ON CP.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE"
        " WHERE PD.ID_TABELA_PCP IN (70)");
    while (e.Step())
      for (int i = 0; i < e.ColumnCount(); ++i) benchmark::DoNotOptimize(e.Column(i));
  }
}
BENCHMARK(BM_ConsultasSafeTrace)->Unit(benchmark::kMillisecond);

}  // namespace
