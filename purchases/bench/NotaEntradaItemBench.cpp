// The taxes and average cost of 1 000 purchase-invoice items: each item taken through its
// situations (ICMS, IPI, PIS/COFINS read from their tables, the bases and values computed) and its
// average-cost unit value (the chain of complements walked), posted and applied through the item
// query's cached updates in one transaction, against the same updates written directly, one
// statement per item with the values known beforehand.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoTributos.h"
#include "purchases/bench/SessaoDaCorrida.h"

namespace {

using compras_bench::Sessao;

// Both benchmarks bring the same item rows to the same computed values, one through the datasets
// and the purchase calculations, the other with literals. The count sets the rows inserted, the
// keys 1 to 1000 that the direct updates address and the ICMS total checked at the end.
constexpr int kItens = 1000;

std::unique_ptr<db::Connection> BaseItens() {
  auto c = database::NewTestDatabase();
  c->CreateUser("compras", "pw");
  c->Login("compras", "pw");
  c->Execute("INSERT INTO TALVO.CONFIG_TALVO (CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO) VALUES (55, 'METODO_A')");
  c->Execute("INSERT INTO TALVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (1, 55, 'Brasil')");
  c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CODIGO_PAIS) VALUES"
             " (1, 'Frigorifico', '11222333000181', 'MS', 55)");
  c->Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (1, 'Compra')");
  c->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (1, 'Fornecedor', 1)");
  c->Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF)"
             " VALUES (1, 1, '04252011000110', 'Fornecedor', 'MS')");
  // The code '020' goes with the REDUCAO_ICMS of 33.33 on the items below. The layer benchmark
  // passes '020', '00' and '50' by hand, so a code changed in these tables has to change in that
  // call too.
  c->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
             " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('020', 'Com redução', 1, 0, 1, 0)");
  c->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
             " CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'Entrada com crédito', 'E', 1)");
  c->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
             " CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('50', 'Com crédito', 'E', 1, 1)");
  c->StartTransaction();
  // TOTAL_PRODUTOS is the sum of the items inserted next, 1000 items of 1000 each, written as a
  // literal that does not follow kItens.
  c->Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, SITUACAO,"
             " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, ORIGEM, TOTAL_PRODUTOS, DESCONTOS, DESPESAS_ACESSORIAS)"
             " VALUES (1, 1, 1, '1', 'A', 1, 1, 'M', 1000000, 0, 0)");
  // The loop number is both the item's key and its material; consecutive keys from 1 let the
  // direct updates address the rows without a query.
  for (int i = 1; i <= kItens; ++i)
    c->ExecuteWith("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
                   " QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL,"
                   " CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, ICMS, REDUCAO_ICMS, SITUACAO_TRIBUTARIA_IPI, IPI,"
                   " SITUACAO_TRIBUTARIA_PIS, ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS, CREDITA_ICMS)"
                   " VALUES (:i, 1, :i, 10, 10, 100, 1000, 1000, '020', 1, 18, 33.33, '00', 10, '50', 1.65, 7.6, 1)",
                   {{"i", i}});
  c->Commit();
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  return c;
}

// The first benchmark to call this builds the base, ahead of its timed loop; the other gets the
// same rows back, with whatever the first wrote in them.
Sessao& Base() { return compras_bench::DaCorrida<BaseItens>(); }

// The columns the situations and the average cost write.
const char* const kAtualiza =
    "UPDATE TALVO_MAT.ITEM_ENTRADA SET BASE_CALCULO_ICMS = :BASE_CALCULO_ICMS, VALOR_ICMS_NFE = :VALOR_ICMS_NFE,"
    " BASE_CALCULO_IPI = :BASE_CALCULO_IPI, VALOR_IPI_NFE = :VALOR_IPI_NFE, BASE_CALCULO_PIS = :BASE_CALCULO_PIS,"
    " VALOR_PIS_NFE = :VALOR_PIS_NFE, BASE_CALCULO_COFINS = :BASE_CALCULO_COFINS, VALOR_COFINS_NFE = :VALOR_COFINS_NFE,"
    " VALOR_UNITARIO = :VALOR_UNITARIO WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA";

void BM_ItensSituacaoCusto_Layer(benchmark::State& state) {
  Sessao& s = Base();
  db::Query item(&s.module.Database1), nota(&s.module.Database1);
  db::UpdateSQL atualiza;
  // The raw benchmark prepares this same text, so the two differ in how the values reach the
  // statement. The parameters take the fields of the same name, and the OLD_ prefix the key as it
  // was read.
  atualiza.ModifySQL.SetText(kAtualiza);
  item.SetCachedUpdates(true);
  item.SetUpdateObject(&atualiza);
  item.SQL().SetText(
      "SELECT I.*, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,"
      " N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA FROM TALVO_MAT.ITEM_ENTRADA I"
      " JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
      " WHERE I.SEQUENCIAL_NOTA_ENTRADA = 1 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA");
  nota.SQL().SetText("SELECT NE.*, 0 CREDITO_CIAP, 0 CATEGORIA_NOTA_COMPLEMENTO FROM TALVO_MAT.NOTA_ENTRADA NE"
                     " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = 1");
  nota.Open();
  ContextoTributosItem contexto;
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    item.Close();
    item.Open();
    s.module.Database1.StartTransaction();
    int n = 0;
    for (item.First(); !item.Eof(); item.Next()) {
      item.Edit();
      verifica_situacao(item, nota, "020", "00", "50", OpcoesTributos::Todas(), contexto);
      Valor_Unitario(item, nota, 0);
      // With cached updates on, Post keeps the row in the dataset's cache; no UPDATE goes out
      // before ApplyUpdates.
      item.Post();
      ++n;
    }
    // The order matters: the cached rows are written inside the transaction, the transaction is
    // committed, and only then does CommitUpdates drop the cache. Dropped earlier, the pending
    // changes would be gone from the dataset if the commit failed.
    item.ApplyUpdates();
    s.module.Database1.Commit();
    item.CommitUpdates();
    if (n != kItens) state.SkipWithError("items missing");
  }
  // Reported before the SUM below, whose round trip belongs to the check and not to the work
  // measured.
  idas.Report(state);
  const double icms = s.c->QueryValue("SELECT SUM(VALOR_ICMS_NFE) FROM TALVO_MAT.ITEM_ENTRADA").AsFloat();
  // An item's base is 1000 less 33.33 %, 666.70, and 18 % of it is 120.006, rounded to 120.01. The
  // sum must be 120010; unrounded items would give 120006 and fail, while the tolerance absorbs
  // floating-point addition.
  if (std::fabs(icms - kItens * 120.01) > 0.001) state.SkipWithError("the ICMS is not 120.01 an item");
}
BENCHMARK(BM_ItensSituacaoCusto_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ItensSituacaoCusto_Raw(benchmark::State& state) {
  Sessao& s = Base();
  for (auto _ : state) {
    s.c->StartTransaction();
    // Prepared once a round, inside the timing, then bound and stepped for each item; Reset makes
    // it ready for the next bind.
    db::Statement st = s.c->Prepare(kAtualiza);
    for (int i = 1; i <= kItens; ++i) {
      st.BindAll({{"BASE_CALCULO_ICMS", 666.7}, {"VALOR_ICMS_NFE", 120.01}, {"BASE_CALCULO_IPI", 1000},
                  {"VALOR_IPI_NFE", 100}, {"BASE_CALCULO_PIS", 1000}, {"VALOR_PIS_NFE", 16.5},
                  {"BASE_CALCULO_COFINS", 1000}, {"VALOR_COFINS_NFE", 76}, {"VALOR_UNITARIO", 88.0},
                  {"OLD_SEQUENCIAL_ITEM_ENTRADA", i}});
      st.Step();
      st.Reset();
    }
    s.c->Commit();
  }
}
BENCHMARK(BM_ItensSituacaoCusto_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
