// The payment receipt in layout F of 200 titles of 20 suppliers, each title
// settled by one payment: the receipt rows, each payee's payment lines and
// paid amount, laid out as pages, against the bare queries of the same
// titles with their suppliers and of their payments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "database/Schema.h"
#include "finance/U_Titulo_Pagar_DataPagamento.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Application.h"

namespace {

// Prepares the receipt document over and over from one seeded database and compares that with
// stepping through two plain queries. Marca() writes the chosen title numbers to the list under
// key 0, from which the raw queries take their titles. Both runs call it inside the timed loop, so
// its cost is in both results. Titulos() comes first in each run, since it builds the base once
// and points the global data module at it.
constexpr int kTitulos = 200;
// With 200 titles this gives each supplier 10. The page check in the layer run relies on every
// supplier having at least one title.
constexpr int kFornecedores = 20;

struct Base {
  Base() : c(database::NewTestDatabase()) {
    const double hoje = std::floor(db::NowLocal());
    c->CreateUser("caixa", "pw");
    c->Login("caixa", "pw");
    c->Execute("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL, IMPRIME_RECIBO_PAGAR) VALUES ('1', 'LAYOUT_F')");
    c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF, CGC, CODIGO_INDICE)"
               " VALUES (1, 'Frigorifico', 'Campo Grande', 'MS', '11222333000181', 1)");
    c->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    c->Execute("INSERT INTO TALVO_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'Cheque', 'B', 1)");
    for (int i = 1; i <= kFornecedores; ++i)
      c->ExecuteWith("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, SITUACAO)"
                     " VALUES (:i, 'Fornecedor ' || :i, 'J', '11222333000181', 'A')",
                     {{"i", i}});
    c->StartTransaction();
    // MOD(i, 20) + 1 keeps the supplier within 1 to 20: title 19 goes to supplier 20, title 20 to
    // supplier 1. Value, paid value and payment are all 1000 + i, so each title is settled in
    // full.
    for (int i = 1; i <= kTitulos; ++i) {
      c->ExecuteWith(
          "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,"
          " CODIGO_FORNECEDOR, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, DATA_BAIXA, VALOR_PAGO,"
          " OBSERVACAO) VALUES (:i, 1, 1, 'NF' || :i, MOD(:i, :f) + 1, 'D', 1, :h - 30, :h - 1, 1000 + :i, :h, 1000 + :i,"
          " 'Lote ' || :i)",
          {{"i", i}, {"f", kFornecedores}, {"h", hoje}});
      // Exactly one payment per title, with the title's number as its key; the raw run's row count
      // depends on this.
      c->ExecuteWith("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA,"
                     " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:i, :i, :d, 1, :v, :v)",
                     {{"i", i}, {"d", hoje}, {"v", 1000 + i}});
    }
    c->Commit();
    DataModule_Library = &module;
    module.Database1.AttachHandle(c.get());
  }
  std::unique_ptr<db::Connection> c;
  TDataModule_Library module;
};

// Setting the global on every call matters because other benchmarks of this directory leave it
// pointing elsewhere.
Base& Titulos() {
  static Base* base = new Base;  // kept for the run: it would outlive the application
  DataModule_Library = &base->module;
  return *base;
}

// The list is emptied first, otherwise a second pass would add the same 200 numbers again. Neither
// call takes a connection, so the global module has to be in place.
void Marca() {
  LimpaClausulaIn(0);
  for (int i = 1; i <= kTitulos; ++i) InsereClausulaIn(0, TVariant::Float(i));
}

void BM_ReciboLayoutF_Layer(benchmark::State& state) {
  Titulos();
  ui::Application app;
  auto* f = ui::Form::Create<TF_Titulo_Pagar_DataPagamento>(&app);
  // The hook returns an empty pointer, so no image is loaded through it during the passes.
  f->CarregaLogotipo = [] { return std::unique_ptr<QImage>(); };
  for (auto _ : state) {
    Marca();
    f->AbreEmpresa(db::Value(1.0));
    f->AbreRecibo('F');
    const report::Documento& d = f->Prepara('F');
    // A supplier may need more than one page, so 20 is the lower limit and not the exact count.
    if (d.QtePaginas() < kFornecedores) state.SkipWithError("each supplier starts a page");
  }
  ui::Free(f);
}
BENCHMARK(BM_ReciboLayoutF_Layer)->Unit(benchmark::kMillisecond);

void BM_ReciboLayoutF_Raw(benchmark::State& state) {
  Base& b = Titulos();
  for (auto _ : state) {
    Marca();
    int n = 0;
    // Both statements are prepared again in every pass, so preparation counts in the time. The
    // join is an inner one: a title without its supplier would drop out and be missed by the count
    // below.
    for (const char* sql : {"SELECT T.*, F.* FROM TALVO_FIN.TITULO_PAGAR T"
                            " JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                            " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)",
                            "SELECT P.* FROM TALVO_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR IN"
                            " (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"}) {
      db::Statement st = b.c->Prepare(sql);
      while (st.Step()) {
        // Every column is read and kept from being optimised away, so the fetch of the values is
        // really measured.
        for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
        ++n;
      }
    }
    // 200 title rows and 200 payment rows make 400.
    if (n != 2 * kTitulos) state.SkipWithError("rows missing");
  }
}
BENCHMARK(BM_ReciboLayoutF_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
