// The billed trip of a 300-invoice load list at Ravex (300 orders, 300
// authorised NF-e of one item each, every other one with its CT-e): the trip
// data sets read and every body written (trip, deliveries, invoices, items),
// against the bare reads of the same rows.
//   ravex_viagem_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <memory>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "services/RavexViagem.h"

namespace {

// Times the full path from database rows to request bodies for one trip, and next to it the
// reading alone. Each benchmark builds its own seeded database before its loop and reuses it for
// all iterations, so seeding is not timed. The first follows the service's steps: trip,
// deliveries, invoices, then the items of each invoice, with all bodies appended to one string.
// The second fetches comparable rows with three joined queries and builds no text, so the gap
// between the two covers both the writing and the finer-grained reading.
constexpr int kNotas = 300;

// Seeds one trip, 600, and hands the connection to the caller, who owns it. Per-order keys come
// from i plus an offset: client i, order 10000 + i, invoice 20000 + i, NF-e 30000 + i, item 40000
// + i. For i = 7 that is 7, 10007, 20007, 30007 and 40007. With 300 orders the ranges do not
// overlap, so a join on the wrong key finds nothing instead of a false match.
std::unique_ptr<db::Connection> Base() {
  auto c = database::NewTestDatabase();
  // Parameters default to an empty set, so fixed and parameterised inserts share one call. It
  // captures c by reference and is not used beyond this function.
  auto sql = [&](const std::string& s, db::Params p = {}) { c->ExecuteWith(s, std::move(p)); };
  sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, LAYOUT_INTEGRACAO, ID_API_RAVEX, ID_EMPRESA_RAVEX,"
      " ID_EMBARCADOR_RAVEX) VALUES (1, 'X', 40, 77, 55)");
  sql("INSERT INTO TALVO_FRO.PROPRIETARIO (ID_PROPRIETARIO, CNPJ_CPF, ID_INTEGRACAO_RAVEX) VALUES (3, '1', '31')");
  sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, ID_PROPRIETARIO, ID_INTEGRACAO_RAVEX)"
      " VALUES (5, 'HQX4B21', 3, '51')");
  // Trip 600 uses vehicle 5, whose owner is 3; the trip query below walks this chain with inner
  // joins, so losing any of these rows would leave it with no result.
  sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, CODIGO_VEICULO, KM_FINAL)"
      " VALUES (600, 1, 'F', 5, 412)");
  sql("INSERT INTO TALVO_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (2, 'AÇOUGUE')");
  sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, ID_INTEGRACAO_RAVEX)"
      " VALUES (1, '1001', 'CONTRAFILE', 20.5, '8801')");
  // All the per-order rows go in as one transaction.
  c->StartTransaction();
  for (int i = 1; i <= kNotas; ++i) {
    sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, BAIRRO, LATITUDE, LONGITUDE,"
        " SEQUENCIAL_TIPO_CLIENTE, ID_INTEGRACAO_RAVEX) VALUES (:i, 'CLIENTE', 'CAMPO GRANDE', 'MS', 'CENTRO',"
        " '-20.46', '-54.62', 2, :r)",
        {{"i", i}, {"r", std::to_string(5000 + i)}});
    // The loading order equals i, so sorting by it descending puts order 10300 first and 10001
    // last.
    sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE,"
        " SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SITUACAO) VALUES (:p, 1, :p, :i, 600, :i, 'F')",
        {{"p", 10000 + i}, {"i", i}});
    sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE,"
        " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SITUACAO, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, QUANTIDADE_VOLUMES)"
        " VALUES (:n, 1, :n, :i, 600, :p, 'A', 1234.56, 510.25, 500, 25)",
        {{"n", 20000 + i}, {"i", i}, {"p", 10000 + i}});
    sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO,"
        " SERIE_DOCUMENTO, SITUACAO) VALUES (:f, 1, :n, :n, '1', 'A')",
        {{"f", 30000 + i}, {"n", 20000 + i}});
    sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO,"
        " DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, QUANTIDADE_VOLUMES) VALUES (:t, :f, 1, '1001', 'CONTRAFILE',"
        " 'KG', 500, 2.4691, 25)",
        {{"t", 40000 + i}, {"f", 30000 + i}});
    // Odd i get a CT-e and its link, even i get neither: 150 of the 300 invoices have one, so both
    // cases are exercised.
    if (i % 2) {
      sql("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, DATA_EMISSAO, VALOR_TOTAL_CARGA, SITUACAO)"
          " VALUES (:i, 1, :i, SYSDATE, 1234.56, 'A')",
          {{"i", i}});
      sql("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_NOTA_SAIDA)"
          " VALUES (:i, 1, :i, :n)",
          {{"i", i}, {"n", 20000 + i}});
    }
  }
  c->Commit();
  return c;
}

void BM_ViagemRavex(benchmark::State& state) {
  auto c = Base();
  size_t bytes = 0;
  for (auto _ : state) {
    // Arguments 1 and 600 are the seeded company and trip.
    const auto v = ravex::ViagemFaturada(*c, 1, 600);
    // at(0) throws if the trip was not found, so missing seed data stops the run instead of timing
    // an empty result. The number is a constant, so it adds no variation between iterations.
    std::string corpo = ravex::CorpoViagemFaturada(v.at(0), 46386.5);
    for (const auto& e : ravex::Entregas(*c, 1, 600)) corpo += ravex::CorpoEntrega(e);
    for (const auto& n : ravex::NotasFiscais(*c, 1, 600)) {
      corpo += ravex::CorpoNotaFiscal(n);
      // Items are asked for invoice by invoice, 300 calls per iteration, each with the NF-e id
      // taken from the row in hand. The bare side gets them in a single join.
      for (const auto& i : ravex::ItensNotaFiscal(*c, 1, 600, n.at("ID_NOTA_FISCAL").AsFloat()))
        corpo += ravex::CorpoItemNotaFiscal(i);
    }
    // Overwritten each time, so the counter reports the size of the last iteration's text, not a
    // sum.
    bytes = corpo.size();
    benchmark::DoNotOptimize(corpo);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
// No fixed count here: nothing is paused, so the library can choose the iterations by time.
BENCHMARK(BM_ViagemRavex)->Unit(benchmark::kMillisecond);

// The same rows read with plain joins, every column taken.
void BM_ConsultasRavex(benchmark::State& state) {
  auto c = Base();
  // Prepares, binds and steps one query to its end. Preparing is part of each call and so is
  // timed.
  const auto le = [&](const char* sql, db::Params p = {}) {
    db::Statement s = c->Prepare(sql);
    s.BindAll(p);
    int n = 0;
    while (s.Step())
      for (int i = 0; i < s.ColumnCount(); ++i) benchmark::DoNotOptimize(s.Column(i)), ++n;
    return n;
  };
  for (auto _ : state) {
    // One row of seven columns.
    le("SELECT R.SEQUENCIAL_ROMANEIO, R.KM_FINAL, R.ID_VIAGEM_MONITORAMENTO, PR.ID_EMBARCADOR_RAVEX, PR.ID_EMPRESA_RAVEX,"
       " PO.ID_INTEGRACAO_RAVEX, EQ.ID_INTEGRACAO_RAVEX FROM TALVO_VEN.ROMANEIO R"
       " JOIN TALVO_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
       " JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"
       " JOIN TALVO_FRO.PROPRIETARIO PO ON PO.ID_PROPRIETARIO = EQ.ID_PROPRIETARIO WHERE R.SEQUENCIAL_ROMANEIO = 600");
    // One row per order, since each order has one invoice: 300 rows of 11 columns.
    le("SELECT P.SEQUENCIAL_PEDIDO, P.ID_ENTREGA_MONITORAMENTO, C.LATITUDE, C.LONGITUDE, C.CIDADE, C.UF, C.BAIRRO,"
       " C.ID_INTEGRACAO_RAVEX, TC.DESCRICAO, N.PESO_BRUTO, N.PESO_LIQUIDO FROM TALVO_VEN.PEDIDO P"
       " JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
       " JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE"
       " JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
       " WHERE P.SEQUENCIAL_ROMANEIO = 600 ORDER BY P.ORDEM_CARREGAMENTO DESC");
    // One row per invoice, because each has one item, one matching product and at most one CT-e.
    // The left joins keep the 150 invoices without a CT-e, whose CT columns come back null; inner
    // joins would halve the rows.
    le("SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE_DOCUMENTO, N.PESO_BRUTO, N.PESO_LIQUIDO, N.VALOR_TOTAL,"
       " N.QUANTIDADE_VOLUMES, CT.NUMERO_DOCUMENTO, CT.DATA_EMISSAO, CT.VALOR_TOTAL_CARGA,"
       " I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE, I.VALOR_UNITARIO, I.QUANTIDADE, I.QUANTIDADE_VOLUMES,"
       " PD.PESO_BRUTO, PD.ID_INTEGRACAO_RAVEX FROM TALVO_MAT.NOTA_SAIDA N"
       " JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
       " JOIN TALVO_NFE.ITEM_NOTA_FISCAL I ON I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
       " LEFT JOIN TALVO_VEN.PRODUTO PD ON PD.CODIGO_PRODUTO = I.CODIGO_PRODUTO"
       " LEFT JOIN TALVO_FIS.CTE_VIAGEM_PEDIDO V ON V.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
       " LEFT JOIN TALVO_FIS.CTE CT ON CT.ID_CTE = V.ID_CTE WHERE N.SEQUENCIAL_ROMANEIO = 600 ORDER BY NF.ID_NOTA_FISCAL");
  }
}
BENCHMARK(BM_ConsultasRavex)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main for this program, so it cannot be linked together with QtBenchMain.cpp, which has
// its own.
BENCHMARK_MAIN();
