// The billing run over one load list of 200 orders of 10 items (times each
// factor of TALVO_BENCH_SIZES, to see the run grow): through the
// screen's faturar (checks, confirmation, the transaction and the steps
// around the billing routine) against the bare FATURAMENTO replacement in
// one transaction, each on a fresh copy of the same database.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "billing/U_Faturamento.h"
#include "database/Schema.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/bench/SizeFactors.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

// Also the divisor behind the size_factor counter: a run of 400 orders reports a factor of 2.
constexpr int kPedidosPorFator = 200;
// Item keys are built as order * 100 + item, so they stay unique only while this is at most 100.
constexpr int kItens = 10;

// Every question answered Yes, every notice OK.
class SempreSim : public ui::MessageService {
public:
  // Answers at once instead of waiting for a user, so a run that asks for confirmation can be
  // timed unattended.
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    ui::MessageReply out;
    // MessageBox requests expect the Windows codes (6 is IDYES, 1 is IDOK), the other kinds the mr
    // constants. The next test overrides Yes only when OK is the sole button offered.
    out.result = r.kind == ui::MessageKind::MessageBox ? 6 /* IDYES */ : ui::mrYes;
    if (r.buttons == ui::mbOK) out.result = r.kind == ui::MessageKind::MessageBox ? 1 : ui::mrOk;
    return out;
  }
};

// One image per number of orders, made on first use.
const std::vector<unsigned char>& Imagem(int kPedidos) {
  // The map is never freed. Its nodes do not move when another size is added, so a reference
  // returned earlier stays valid.
  static auto* imagens = new std::map<int, std::vector<unsigned char>>;
  std::vector<unsigned char>& imagem = (*imagens)[kPedidos];
  // Empty means not built yet. If building throws, the entry stays empty and the next call for
  // that size tries again.
  if (imagem.empty()) imagem = [kPedidos] {
    auto c = database::NewTestDatabase();
    c->CreateUser("faturista", "pw");
    c->Login("faturista", "pw");
    const double hoje = std::floor(c->SysDate());
    c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF, CNPJ) "
               "VALUES (1, 'Frigorífico', 'FRIG', 'MS', '11222333000181')");
    c->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL");
    c->Execute("INSERT INTO TALVO.CONFIG_TALVO (CALCULO_FATURAMENTO, FORMA_FATURAMENTO) VALUES ('METODO_A', 'R')");
    c->Execute("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, INCLUIR_LINHA_DIGITAVEL_DANFE, "
               "IDENTIFICACAO_AMBIENTE_NFE, DESABILITAR_PESAGEM_BALANCAO) VALUES (1, 0, 0, 1, 1)");
    c->Execute("INSERT INTO TALVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'São Paulo', 2)");
    c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (200, 'Açougue Central', 'SP')");
    c->Execute("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'Boleto', 'CO')");
    c->Execute("INSERT INTO TALVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, CODIGO_SITUACAO_TRIBUTARIA, "
               "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, PERCENTUAL_REDUCAO_BASE) VALUES (1, 10, '020', '6101', 12, 10)");
    c->Execute("INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE) VALUES (1, 'Venda', '1')");
    c->Execute("INSERT INTO TALVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '30/60')");
    c->Execute("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 30)");
    c->Execute("INSERT INTO TALVO_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 2, 60)");
    c->StartTransaction();
    // Every third product gets unit type 'U', the rest 'P': with ten products, 3, 6 and 9 are 'U'
    // and the other seven 'P'.
    for (int p = 1; p <= kItens; ++p)
      c->ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_UNIDADE_MEDIDA, "
                     "SEQUENCIAL_GRUPO_ICMS) VALUES (:p, :p, 'Corte ' || :p, :t, 10)",
                     {{"p", p}, {"t", p % 3 == 0 ? "U" : "P"}});
    // The single load list that all orders below point to. Adding 0.4 to today's midnight dates it
    // 09:36 today.
    c->ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, PLACA_VEICULO, "
                   "UF_PLACA, NUMERO_LACRE) VALUES (1, 1, :d, 'A', 'ABC1D23', 'MS', 'L1')",
                   {{"d", hoje + 0.4}});
    for (int pedido = 1; pedido <= kPedidos; ++pedido) {
      c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                     "DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA, "
                     "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
                     "VALUES (:p, 1, :p, 200, :d, 'A', 1, 1, 1, 1, 1)",
                     {{"p", pedido}, {"d", hoje}});
      // Order 2, item 3 gets key 203. Each item refers to the product whose number equals its
      // position, so the products above must cover 1 to kItens.
      for (int i = 1; i <= kItens; ++i)
        c->ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                       "QUANTIDADE, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, DESCONTO, EXPEDIDO) "
                       "VALUES (:s, :p, :i, 4, 4, 37.35, 19.9, 1.5, 1)",
                       {{"s", pedido * 100 + i}, {"p", pedido}, {"i", i}});
    }
    // The rows are committed before the image is taken, so no copy starts with a transaction half
    // done.
    c->Commit();
    return c->Image();
  }();
  return imagem;
}

void Tamanhos(benchmark::internal::Benchmark* b) { db::bench::ScaledArgs(b, kPedidosPorFator); }

// One fresh copy of the fixture on the shared data module, restored afterwards.
struct Copia {
  // Declared before modulo and therefore destroyed after it, so the connection outlives the data
  // module attached to it.
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  // This initializer runs before the constructor body replaces the global, so it holds the
  // previous module for the destructor to put back.
  TDataModule_Library* moduloAnterior = DataModule_Library;
  explicit Copia(int pedidos) {
    // Only the fixture rows come from the cached image; login and company selection are repeated
    // on every copy before the data module is attached to it.
    c = db::Connection::FromImage(Imagem(pedidos));
    c->Login("faturista", "pw");
    c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(c.get());
  }
  ~Copia() {
    modulo.Database1.DetachHandle();
    DataModule_Library = moduloAnterior;
  }
};

// Times faturar alone: the copy, the screen, the search, the check and the teardown all run with
// the timer paused. Each iteration needs a new copy because the orders of the last one are already
// billed.
void BM_Faturamento_Layer(benchmark::State& state) {
  const int kPedidos = static_cast<int>(state.range(0));
  ui::ScopedMessageService sim(std::make_shared<SempreSim>());
  for (auto _ : state) {
    state.PauseTiming();
    auto copia = std::make_unique<Copia>(kPedidos);
    ui::Application* anterior = Application;
    auto app = std::make_unique<ui::Application>();
    Application = app.get();
    TF_Faturamento* tela = app->CreateForm<TF_Faturamento>();
    tela->Show();
    tela->pgcPrincipal->SetActivePage(tela->tbsFaturamento);
    tela->cbAptosFaturar->SetChecked(true);
    tela->b_executaClick(tela);
    std::string erro;
    // A load list that is not found becomes an error text instead of an early exit, so faturar is
    // skipped but the cleanup below still runs.
    if (!tela->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(1))) erro = "the load list is not listed";
    state.ResumeTiming();
    // Holding the exception as text lets the timer pause and the screen, application and copy be
    // released in order before the failure is reported.
    try {
      if (erro.empty()) tela->faturar();
    } catch (const std::exception& e) {
      erro = e.what();
    }
    state.PauseTiming();
    // The fixture inserts no invoices, so a full run over 200 orders must leave exactly 200 rows.
    // An earlier error short-circuits this test and keeps its own message.
    if (erro.empty() && copia->c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger() != kPedidos)
      erro = "the run did not bill every order";
    // The screen goes first, while its application and connection still exist; the copy goes last,
    // as its destructor detaches the connection and restores the data module.
    ui::Free(tela);
    app.reset();
    Application = anterior;
    copia.reset();
    if (!erro.empty()) {
      state.SkipWithError(erro.c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["notas"] = kPedidos;
  state.counters["size_factor"] = static_cast<double>(kPedidos) / kPedidosPorFator;
}

// The baseline for the layer benchmark: the timed part is one transaction, commit included, with
// no screen or application created.
void BM_Faturamento_Raw(benchmark::State& state) {
  const int kPedidos = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto copia = std::make_unique<Copia>(kPedidos);
    // Read before the timer resumes, so this query is not counted in the routine's time.
    const db::Value data = copia->c->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL");
    state.ResumeTiming();
    copia->c->StartTransaction();
    copia->c->ExecuteWith("BEGIN TALVO_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1, :d); END;", {{"d", data}});
    copia->c->Commit();
    state.PauseTiming();
    // The result is kept in a bool because the connection is gone after the reset on the next
    // line.
    const bool todas = copia->c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger() == kPedidos;
    copia.reset();
    if (!todas) {
      state.SkipWithError("the routine did not bill every order");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["notas"] = kPedidos;
  state.counters["size_factor"] = static_cast<double>(kPedidos) / kPedidosPorFator;
}
// The fixture is a copy of a file image, which a server database has not: the billing run is
// timed on the embedded file only, and not listed on the server.
[[maybe_unused]] const bool kRegistrados = [] {
  if (database::TestsOnServer()) return false;
  // This runs during static initialisation, so both benchmarks are registered before main starts
  // them. Three fixed iterations bound the untimed work, since each one prepares its own database
  // copy.
  for (auto [nome, rotina] : {std::pair{"BM_Faturamento_Layer", &BM_Faturamento_Layer},
                              std::pair{"BM_Faturamento_Raw", &BM_Faturamento_Raw}})
    benchmark::RegisterBenchmark(nome, rotina)->Apply(Tamanhos)->Unit(benchmark::kMillisecond)->Iterations(3);
  return true;
}();

}  // namespace
