// The list of titles to pay over 20 000 titles: the list's query, with its
// joins and derived columns (rates, updated, settled and open values,
// approvals, electronic payments, modalities), opened by the list's search,
// against the bare SELECT of the title table read through the same session.
// Every tenth title is in dollars, every fifth settled with a payment row.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "database/Schema.h"
#include "finance/U_Titulo_Pagar.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DelphiDate.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kTitulos = 20000;

struct Base {
  Base() : c(database::NewTestDatabase()) {
    const double hoje = std::floor(db::NowLocal());
    c->CreateUser("caixa", "pw");
    c->Login("caixa", "pw");
    c->Execute("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1) VALUES ('1', '2')");
    c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'Frigorifico', 1)");
    c->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    c->Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    c->Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')");
    c->ExecuteWith("INSERT INTO TALVO_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, :d, 5.1)", {{"d", hoje}});
    c->Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DUP', 'Duplicata')");
    c->Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO_USUARIO (SEQUENCIAL_ESPECIE_TITULO, USUARIO) SELECT 1, USER FROM DUAL");
    c->Execute("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, USER, 1)");
    for (int i = 1; i <= 200; ++i)
      c->ExecuteWith("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (:i, 'Fornecedor ' || :i, 'A')",
                     {{"i", i}});
    c->StartTransaction();
    for (int i = 1; i <= kTitulos; ++i) {
      const bool liquidado = i % 5 == 0;
      c->ExecuteWith(
          "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO,"
          " CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, DATA_VENCIMENTO,"
          " DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, DATA_BAIXA, VALOR_PAGO, USUARIO_CRIACAO)"
          " VALUES (:i, 1, 1, 'NF' || :i, MOD(:i, 200) + 1, 1, 'D', :moeda, :h - MOD(:i, 90), :h + MOD(:i, 60) - 20,"
          " :h + MOD(:i, 60) - 20, 1000 + :i * 0.37, 20, 1, :baixa, :pago, USER)",
          {{"i", i}, {"h", hoje}, {"moeda", i % 10 == 0 ? 2 : 1}, {"baixa", liquidado ? db::Value(hoje - 1) : db::Value()},
           {"pago", liquidado ? db::Value(1000 + i * 0.37) : db::Value(0.0)}});
      if (liquidado)
        c->ExecuteWith("INSERT INTO TALVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR_BRUTO,"
                       " VALOR_LIQUIDO) VALUES (:i, :i, :d, :v, :v)",
                       {{"i", i}, {"d", hoje - 1}, {"v", 1000 + i * 0.37}});
      if (i % 7 == 0) {
        c->ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO,"
                       " USUARIO, DATA) VALUES (:i, :i, 'A', 'CHEFE', :d)",
                       {{"i", i}, {"d", hoje - 2}});
        c->ExecuteWith("INSERT INTO TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR)"
                       " VALUES (:i, :i)",
                       {{"i", i}});
      }
    }
    c->Commit();
    DataModule_Library = &module;
    module.Database1.AttachHandle(c.get());
  }
  std::unique_ptr<db::Connection> c;
  TDataModule_Library module;
};

Base& Titulos() {
  static Base* base = new Base;  // kept for the run: it would outlive the application
  DataModule_Library = &base->module;
  return *base;
}

void BM_ListaTitulosPagar_Layer(benchmark::State& state) {
  Titulos();
  ui::Application app;
  TF_Titulo_Pagar* lista = CriaTitulosPagar(&app);
  for (ui::CheckBox* c : {lista->CheckBox1, lista->CheckBox2, lista->CheckBox3}) c->SetChecked(true);
  for (auto _ : state) {
    lista->B_Pesquisa->Click();
    if (lista->Q_TituloPagar.RecordCount() != kTitulos) state.SkipWithError("the list lost titles");
  }
  ui::Free(lista);
}
BENCHMARK(BM_ListaTitulosPagar_Layer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ListaTitulosPagar_Raw(benchmark::State& state) {
  Base& b = Titulos();
  for (auto _ : state) {
    db::Statement st = b.c->Prepare("SELECT * FROM TALVO_FIN.TITULO_PAGAR");
    int n = 0;
    while (st.Step()) {
      for (int i = 0; i < st.ColumnCount(); ++i) benchmark::DoNotOptimize(st.Column(i));
      ++n;
    }
    if (n != kTitulos) state.SkipWithError("titles missing");
  }
}
BENCHMARK(BM_ListaTitulosPagar_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
