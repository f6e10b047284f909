// 500 items added to a purchase invoice through the header form's item dataset, each through the
// whole chain of a post (the new item's defaults, the checks before post, the stock quantity, the
// write with the invoice's generated tax lines rebuilt, the header's totals saved), against bare
// inserts of the same rows in one transaction.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/bench/MensagensContadas.h"
#include "purchases/bench/EmpresaDoBench.h"
#include "purchases/bench/SessaoDaCorrida.h"

namespace {

using compras_bench::Sessao;

// Both benchmarks leave the same 500 items of 100 each on invoice 1: one appends them to the
// detail form's dataset and lets the chain behind Post do the rest, the other inserts finished
// rows. They share one base, and each round first empties the item and tax-line tables, so neither
// starts from the other's items.
constexpr int kItens = 500;

// DaCorrida takes a function without parameters, so Abre supplies the date: the floor of the
// current moment, a day with no time part, used as both entry and issue date.
std::unique_ptr<db::Connection> BaseItens(double hoje) {
  auto c = database::NewTestDatabase();
  compras_bench::EmpresaComIndice(*c);
  c->Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, ESTOQUE)"
             " VALUES (1, 'Compra de insumos', 1, 1)");
  c->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (1, 'Fornecedor', 1)");
  c->Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO)"
             " VALUES (1, 1, '04252011000110', 'Fornecedor', 'MS', 'A')");
  c->Execute("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO)"
             " VALUES (1, '01', 'Nota fiscal', 0)");
  c->Execute("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')");
  c->Execute("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA)"
             " VALUES (501, 'Almoxarifado Central', 'P', 1, 1)");
  c->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO,"
             " SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO, DIFERIMENTO) VALUES ('000', 'Tributada', 1, 0, 0, 0)");
  c->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
             " CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'Entrada não tributada', 'E', 2)");
  c->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
             " CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('70', 'Sem incidência', 'E', 2, 0)");
  c->Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO)"
             " VALUES ('1101', 'Compra para industrialização', 'DE', 'E')");
  // The CFOP's PIS/COFINS credit base and type, which a new item's CFOP (the last item's) is checked for.
  c->Execute("INSERT INTO TALVO_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO_BASE_CREDITO) VALUES ('01', 'Aquisição')");
  c->Execute("INSERT INTO TALVO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO_TIPO_CREDITO) VALUES ('101', 'Básica')");
  c->Execute("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES ('1101', '01')");
  c->Execute("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES ('1101', '101')");
  c->StartTransaction();
  // Each item gets a material of its own, with an active stock row in warehouse 501, the one the
  // items name, so no material repeats within the invoice.
  for (int i = 1; i <= kItens; ++i) {
    c->ExecuteWith("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, TIPO_MATERIAL,"
                   " CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE) VALUES (:i, 'Material ' || :i, 'Material ' || :i,"
                   " 'M', 'KG', 'N')",
                   {{"i", i}});
    c->ExecuteWith("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, :i, 1)",
                   {{"i", i}});
  }
  // The total of 50000 is the 500 items at 100 each, a literal that does not follow kItens. The
  // single :d fills both dates.
  c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
                 " ESPECIE, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM,"
                 " DATA_ENTRADA, DATA_EMISSAO, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, DESCONTOS, DESPESAS_ACESSORIAS)"
                 " VALUES (1, 1, 1, '1', 'NFE', 'A', 1, 1, '1', 'M', :d, :d, 1, 50000, 0, 0)",
                 {db::Param{"d", db::Value(hoje), true}});
  c->Commit();
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  return c;
}

// The run's rows, as of today.
std::unique_ptr<db::Connection> Abre() { return BaseItens(std::floor(db::NowLocal())); }

// One base for the run.
Sessao& Base() { return compras_bench::DaCorrida<Abre>(); }

using compras_bench::Mensagens;

// Without this the second round would add to the first: the layer's final count would find 1000
// items instead of 500, and the raw inserts would use the keys 100001 to 100500 again. The
// invoice, materials and stock rows stay.
void Limpa(Sessao& s) {
  s.c->Execute("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
  s.c->Execute("DELETE FROM TALVO_MAT.TRIBUTACAO_ENTRADA");
}

void BM_ItensCadeiaGravacao_Layer(benchmark::State& state) {
  // Called before the form is created, so that DataModule_Library already points at this base's
  // module.
  Sessao& s = Base();
  ui::Application app;
  // Held here as well as by the service, so that the message count and the last text can be read
  // after the run.
  auto mensagens = std::make_shared<Mensagens>();
  ui::ScopedMessageService servico(mensagens);
  auto* lista = ui::Form::Create<TF_Nota_Entrada_Novo>(&app);
  // The form's handlers are called directly instead of by showing a window. The detail form has
  // its MainTable, and the list stands on invoice 1 in edit, before FormShowDetalhe runs.
  lista->FormShow(lista);
  TF_Nota_Entrada_Detalhe_Novo& d = *lista->Detalhe;
  d.MainTable = &lista->Q_Nota_Entrada;
  if (!lista->Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1))) state.SkipWithError("no invoice 1");
  lista->Q_Nota_Entrada.Edit();
  d.FormShowDetalhe(&d);
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    // The pause stops only the benchmark's clock. AbreItens comes after the deletes so that the
    // dataset starts from the emptied table, outside the timing.
    state.PauseTiming();
    Limpa(s);
    d.AbreItens();
    state.ResumeTiming();
    db::Query& q = d.Q_Item_Entrada;
    for (int i = 1; i <= kItens; ++i) {
      // The amounts agree among themselves: 10 units at 10 make 100, and 18 % of 100 is 18.
      // QUANTIDADE, the item's key and its PIS/COFINS situations are not set here, unlike in the
      // raw insert.
      q.Append();
      q.FieldByName("CODIGO_MATERIAL").SetAsFloat(i);
      q.FieldByName("CODIGO_ALMOXARIFADO").SetAsFloat(501);
      q.FieldByName("UNIDADE_ENTRADA").SetAsString("KG");
      q.FieldByName("CODIGO_UNIDADE_MEDIDA").SetAsString("KG");
      q.FieldByName("QUANTIDADE_CONVERSAO").SetAsFloat(10);
      q.FieldByName("QUANTIDADE_UND").SetAsFloat(10);
      q.FieldByName("VALOR_UNITARIO_ITEM").SetAsFloat(10);
      q.FieldByName("VALOR_MERCADORIA").SetAsFloat(100);
      q.FieldByName("VALOR_TOTAL").SetAsFloat(100);
      q.FieldByName("CODIGO_NATUREZA_OPERACAO").SetAsString("1101");
      q.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetAsString("000");
      q.FieldByName("ICMS").SetAsFloat(18);
      q.FieldByName("BASE_CALCULO_ICMS").SetAsFloat(100);
      q.FieldByName("VALOR_ICMS_NFE").SetAsFloat(18);
      q.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetAsString("03");
      try {
        q.Post();
      } catch (const std::exception&) {
        // The last message shown is printed ahead of the rethrow, which stops the run instead of
        // timing a round with items missing.
        std::fprintf(stderr, "refused: %s\n", mensagens->ultima.c_str());
        throw;
      }
    }
  }
  idas.Report(state);
  if (mensagens->quantas > 0) state.SkipWithError(("a message was shown: " + mensagens->ultima).c_str());
  // Only the last round's rows are left to count. QUANTIDADE is not assigned in the loop above, so
  // finding 10 in it shows that the post chain filled it, and not just that the rows exist.
  if (s.c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE QUANTIDADE = 10").AsInteger() != kItens)
    state.SkipWithError("items missing");
  // The header was put in edit only for the run; that edit is dropped before the form is freed,
  // while the application and the message service still exist.
  lista->Q_Nota_Entrada.Cancel();
  ui::Free(lista);
}
BENCHMARK(BM_ItensCadeiaGravacao_Layer)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ItensCadeiaGravacao_Raw(benchmark::State& state) {
  Sessao& s = Base();
  for (auto _ : state) {
    state.PauseTiming();
    Limpa(s);
    state.ResumeTiming();
    s.c->StartTransaction();
    // What the layer leaves to its chain, such as QUANTIDADE, is a literal here; only the key and
    // the material are bound for each row.
    db::Statement st = s.c->Prepare(
        "INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, UNIDADE_ENTRADA, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_CONVERSAO, QUANTIDADE_UND,"
        " VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA,"
        " SITUACAO_TRIBUTARIA_ICMS, ICMS, ALIQUOTA_ICMS_NFE, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI,"
        " SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, UTILIZACAO, VALOR_UNITARIO)"
        " VALUES (:s, 1, :i, 501, 'KG', 'KG', 10, 10, 10, 10, 100, 100, '1101', '000', '000', 18, 18, 100, 18, '03',"
        " '70', '70', 'C', 10)");
    for (int i = 1; i <= kItens; ++i) {
      st.BindAll({{"s", 100000 + i}, {"i", i}});
      st.Step();
      st.Reset();
    }
    s.c->Commit();
  }
}
BENCHMARK(BM_ItensCadeiaGravacao_Raw)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
