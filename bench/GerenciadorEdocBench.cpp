// The document manager on a load list of 2,000 and of 10,000 notes (a firm's
// busiest day), each billed with its receivable title: opening its load-list
// page, ticking every note and handing the selection over (selecionarNFe),
// against the bare work-list query on the same database, and against the bare
// statements of that whole path (RawPath).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <map>
#include <memory>

#include "database/Schema.h"
#include "edoc/U_eDoc_Frame_Sql.h"
#include "edoc/U_eDoc_Nativo.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalRunner.h"

namespace {

std::unique_ptr<db::Connection> BaseComNotas(int notas) {
  auto c = database::NewTestDatabase();
  c->CreateUser("faturista", "pw");
  c->Login("faturista", "pw");
  c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'Frigorífico', "
             "'11222333000181', 'MS')");
  c->Execute("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, 'N')");
  c->Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
  c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'Mercado Central')");
  c->Execute("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (10, 1, 'F')");
  c->Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, CODIGO_BANCO, DESCRICAO) "
             "VALUES (1, 'BO', 237, 'Boleto')");
  c->StartTransaction();
  for (int i = 1; i <= notas; ++i) {
    db::Params p{{"id", i}, {"n", 100000 + i}, {"s", i % 4 == 0 ? "A" : "D"}};
    c->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO) "
               "VALUES (:id, 1, 7, 10)",
               p);
    c->Execute("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
               "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, VALOR_TOTAL) "
               "VALUES (:id, 1, :id, :n, '1', '55', :s, 1, 1500.5)",
               p);
    c->Execute("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
               "CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, VALOR_TOTAL, ID_NOTA_FISCAL) "
               "VALUES (:id, 1, :n, '1', 'NFE', 7, 10, :id, 1500.5, :id)",
               p);
    // Each note billed with its title, as the list's collection and bank columns show.
    c->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
               "CODIGO_CLIENTE, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, CODIGO_BANCO) "
               "VALUES (:id, 1, :n, 7, :id, 1, 237)",
               p);
    c->Execute("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
               "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:id, :id, :id, :id)",
               p);
  }
  c->Commit();
  // A working server keeps its planner statistics current (autovacuum); a base
  // just loaded has none, and the plans of the first minute would be timed.
  if (c->Server()) c->Execute("ANALYZE");
  return c;
}

// Ticks every note (no to the first-fifty question) and hands the selection over.
class Operador : public ui::ModalRunner, public ui::MessageService {
public:
  int Run(ui::Form& form) override {
    auto& f = dynamic_cast<TF_eDoc_Frame&>(form);
    f.b_SelecionarTodosClick(&f);
    selecionadas = f.selecionarNFe()->RecordCount();
    return ui::mrCancel;
  }
  ui::MessageReply Show(const ui::MessageRequest&) override {
    ui::MessageReply r;
    r.result = ui::IDNO;
    return r;
  }
  int selecionadas = 0;
};

struct Ambiente {
  explicit Ambiente(int notas) : conexao(BaseComNotas(notas)) {
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(conexao.get());
  }
  std::unique_ptr<db::Connection> conexao;
  TDataModule_Library modulo;
};

// One base per size, made on first use and kept for the run (never freed: it
// would outlive the application).
Ambiente& Base(int notas) {
  static auto* bases = new std::map<int, std::unique_ptr<Ambiente>>;
  std::unique_ptr<Ambiente>& a = (*bases)[notas];
  if (!a) a = std::make_unique<Ambiente>(notas);
  DataModule_Library = &a->modulo;
  return *a;
}

void BM_GerenciadorRomaneio_Layer(benchmark::State& state) {
  const int kNotas = static_cast<int>(state.range(0));
  Ambiente& base = Base(kNotas);
  auto operador = std::make_shared<Operador>();
  ui::ScopedModalRunner modal(operador);
  ui::ScopedMessageService mensagens(operador);
  ui::Application app;
  db::bench::RoundTripCounters idas(*base.conexao);
  for (auto _ : state) {
    InsereClausulaIn(14, TVariant::Float(10));
    auto* f = ui::Form::Create<TF_eDoc_Nativo>(&app);
    f->gerenciarRomaneio();
    ui::Free(f);
    if (operador->selecionadas != kNotas) state.SkipWithError("not every note was selected");
  }
  idas.Report(state);
  state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_GerenciadorRomaneio_Layer)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_GerenciadorRomaneio_Raw(benchmark::State& state) {
  const int kNotas = static_cast<int>(state.range(0));
  db::Connection& c = *Base(kNotas).conexao;
  for (auto _ : state) {
    c.Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 10)");
    auto st = c.Prepare(edoc_sql::kRomaneio);
    int linhas = 0;
    while (st.Step()) ++linhas;
    benchmark::DoNotOptimize(linhas);
    c.Execute("DELETE TALVO.CLAUSULA_IN WHERE CHAVE = 14");
  }
  state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_GerenciadorRomaneio_Raw)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The bare statements of the whole path the layer benchmark walks: the work
// list read when the page opens and again when every note is ticked (ticking
// all reopens it), the ticked notes written under key 1 in inserts of at most
// 1 024 rows, and the selected-note query that hands them over.
void BM_GerenciadorRomaneio_RawPath(benchmark::State& state) {
  const int kNotas = static_cast<int>(state.range(0));
  db::Connection& c = *Base(kNotas).conexao;
  const auto percorre = [&](const char* sql) {
    auto st = c.Prepare(sql);
    int linhas = 0;
    while (st.Step()) ++linhas;
    benchmark::DoNotOptimize(linhas);
  };
  for (auto _ : state) {
    c.Execute("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 10)");
    percorre(edoc_sql::kRomaneio);
    percorre(edoc_sql::kRomaneio);
    c.Execute("DELETE TALVO.CLAUSULA_IN WHERE CHAVE IN (1, 10)");
    for (int inicio = 1; inicio <= kNotas;) {
      int n = 1024;
      while (n > kNotas - inicio + 1) n /= 2;
      std::string sql = "INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES ";
      db::Params p{{"CHAVE", 1}};
      for (int i = 0; i < n; ++i) {
        sql += (i ? ", (:CHAVE, :D" : "(:CHAVE, :D") + std::to_string(i) + ")";
        p.push_back({"D" + std::to_string(i), static_cast<double>(inicio + i)});
      }
      c.Execute(sql, p);
      inicio += n;
    }
    percorre(edoc_sql::kNFeSelecionada);
    c.Execute("DELETE TALVO.CLAUSULA_IN WHERE CHAVE IN (1, 14)");
  }
  state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_GerenciadorRomaneio_RawPath)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
